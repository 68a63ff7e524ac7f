// Turns the window's mouse and keyboard into the engine's input, as a phone's screen would feed it:
// a left-button drag is one touch; Ctrl with the wheel, or Ctrl with a left-button drag, is a
// two-finger pinch about the pointer; W, A, S, D are held keys, Shift runs, Space is "Fire" and Q
// "Aim"; moving the mouse with the right button held drives the axes "Mouse X" and "Mouse Y".
// A left press goes to the engine's event system first: one that lands on a widget (or a blocking
// panel) is the widgets' alone, as a finger on a button is not a look or a move.
// While a tapped input field is being edited the keyboard types into it instead: text as SDL
// composes it, Backspace takes the last character back and Enter ends the edit; no key reaches
// the game's keys then (W, A, S, D do not move the player while a name is typed).
#pragma once

#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {
class EventSystem;
}

namespace app {

class WindowInput {
public:
    // The screen height turns the window's top-down rows into the engine's bottom-up pixels.
    explicit WindowInput(float screenHeight, engine::EventSystem* widgets = nullptr)
        : screenHeight_(screenHeight), widgets_(widgets) {}

    // The window changed size: the screen's new height and its pixels per window point (above 1
    // on a high-density display).
    void resize(float screenHeight, float pixelsPerPoint) {
        screenHeight_ = screenHeight;
        pixelsPerPoint_ = pixelsPerPoint;
    }
    // A field is being typed into.
    bool typing() const;

    // `pointerFree` is false while the pointer is over a window control, which then takes it.
    void handle(const SDL_Event& event, bool pointerFree);
    // Called once a frame, before the engine's step: hands this frame's touches, keys and axes over.
    void feed(engine::Input& input);

private:
    glm::vec2 pixels(int x, int y) const { return glm::vec2(float(x), float(y)) * pixelsPerPoint_; }
    glm::vec2 screenPoint(int x, int y) const { return {pixels(x, y).x, screenHeight_ - pixels(x, y).y}; }
    // Answers whether the widgets took the event.
    bool routeToWidgets(const SDL_Event& event);
    // Answers whether the edited field took the event.
    bool typeIntoField(const SDL_Event& event);

    float screenHeight_;
    float pixelsPerPoint_ = 1.0f;
    engine::EventSystem* widgets_;
    bool widgetPress_ = false;     // the left button is down on a widget
    std::uint32_t widgetTime_ = 0; // of the last pointer event the widgets had, in milliseconds
    glm::vec2 pointer_{0.0f};
    std::optional<glm::vec2> touchAt_; // the left button is down
    glm::vec2 touchMoved_{0.0f};
    bool touchBegan_ = false;
    bool touchEnded_ = false;
    bool pinching_ = false;        // Ctrl held with the left button
    float pinchSpread_ = 0.0f;     // pixels the fingers moved apart this frame
    float pinchDistance_ = 200.0f; // distance between the two emulated fingers
    glm::vec2 look_{0.0f};         // pointer movement with the right button held
    bool looking_ = false;
    engine::Input keys_; // the held keys, copied into the engine each frame
};

} // namespace app
