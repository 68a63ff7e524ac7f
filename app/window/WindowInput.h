// Turns the window's touch screen, mouse and keyboard into the engine's input: each finger on a touch
// screen is its own touch (ids from 1 up), so the move stick, the look area and the fire button
// follow a thumb each at once; a left-button drag of the mouse is finger 0; Ctrl with the wheel, or
// Ctrl with a left-button drag, is a two-finger pinch about the pointer, the wheel alone steps through
// the carried weapons; W, A, S, D are held keys, Shift runs, Space is "Fire", Q "Aim" and 1, 2, 3
// take that weapon in hand; moving the mouse with the right button held aims and drives the axes
// "Mouse X" and "Mouse Y" (the keys and axes make the keyboard's part of the move command).
// The window losing the focus (or minimised) is the engine's input losing the player's attention.
// A left press goes to the engine's event system first: one that lands on a widget (or a blocking
// panel) is the widgets' alone, as a finger on a button is not a look or a move; a finger of the
// touch screen that lands on one is likewise no touch of the game's (the widgets take it as the
// mouse that the system makes of the first finger).
// While a tapped input field is being edited the keyboard types into it instead: text as SDL
// composes it, Backspace takes the last character back and Enter ends the edit; no key reaches
// the game's keys then (W, A, S, D do not move the player while a name is typed).
#pragma once

#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>

union SDL_Event;

namespace engine {
class EventSystem;
}

namespace app {

class WindowInput {
public:
    // The screen's size in pixels places the touch screen's fingers and turns the window's top-down
    // rows into the engine's bottom-up pixels.
    explicit WindowInput(glm::vec2 screenSize, engine::EventSystem* widgets = nullptr)
        : screenSize_(screenSize), widgets_(widgets) {}

    // The window changed size: the screen's new size and its pixels per window point (above 1 on a
    // high-density display).
    void resize(glm::vec2 screenSize, float pixelsPerPoint) {
        screenSize_ = screenSize;
        pixelsPerPoint_ = pixelsPerPoint;
    }
    // A field is being typed into.
    bool typing() const;

    // The page's part of the window's attention (see GameWindow::attend).
    void attend(bool focused, bool upright) {
        pageFocused_ = focused;
        upright_ = upright;
    }

    // `pointerFree` is false while the pointer is over a window control, which then takes it.
    void handle(const SDL_Event& event, bool pointerFree);
    // Called once a frame, before the engine's step: hands this frame's touches, keys and axes over.
    void feed(engine::Input& input);

private:
    glm::vec2 pixels(int x, int y) const { return glm::vec2(float(x), float(y)) * pixelsPerPoint_; }
    glm::vec2 screenPoint(int x, int y) const { return {pixels(x, y).x, screenSize_.y - pixels(x, y).y}; }
    // Answers whether the widgets took the event.
    bool routeToWidgets(const SDL_Event& event);
    // Answers whether the edited field took the event.
    bool typeIntoField(const SDL_Event& event);
    void followFocus(const SDL_Event& event);
    void handleMouse(const SDL_Event& event, bool pointerFree);
    void handleFinger(const SDL_Event& event);
    void feedPinch(std::vector<engine::Touch>& touches);

    glm::vec2 screenSize_;
    float pixelsPerPoint_ = 1.0f;
    engine::EventSystem* widgets_;
    bool widgetPress_ = false;     // the left button is down on a widget
    std::uint32_t widgetTime_ = 0; // of the last pointer event the widgets had, in milliseconds
    glm::vec2 pointer_{0.0f};
    bool mouseDown_ = false;       // the left button is down as finger 0
    engine::Input fingers_;        // the fingers since the last frame, handed to the engine each frame
    std::map<std::int64_t, int> fingerIds_; // the touch screen's fingers down, by the system's id
    int nextFinger_ = 1;                    // never reused, so a lifted finger's id is not mistaken
    bool pinching_ = false;        // Ctrl held with the left button
    float pinchSpread_ = 0.0f;     // pixels the fingers moved apart this frame
    float pinchDistance_ = 200.0f; // distance between the two emulated fingers
    int weaponSteps_ = 0;          // wheel notches since the last frame, down counting forward
    glm::vec2 look_{0.0f};         // pointer movement with the right button held
    bool looking_ = false;
    engine::Input keys_; // the held keys, copied into the engine each frame
    bool windowFocused_ = true;
    bool focusLost_ = false; // since the last frame, so that a focus lost and found between two frames is seen
    bool pageFocused_ = true;
    bool upright_ = false;
};

} // namespace app
