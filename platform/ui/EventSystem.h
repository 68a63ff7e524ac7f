// Routes a finger (or the mouse) on the screen to the widget under it. A press goes to the topmost
// widget in draw order whose shown rectangle holds the point and that takes touches: an active
// button that is interactable, a slider, toggle, input field or scroll view, or a widget marked to
// take them. A panel that blocks touches takes every press that lands on it and no widget of it
// took first, so nothing behind it is reached. Letting go on the pressed widget is its click. A
// finger that moves more than dragThreshold pixels from where it pressed becomes a scroll of the
// nearest scroll view above the pressed widget (or a slide of a pressed slider) and the press is
// cancelled. Points are screen pixels from the top-left corner.
#pragma once

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

class Engine;
class GameObject;
class ScrollView;

class EventSystem : public EngineService {
public:
    static constexpr float dragThreshold = 10.0f; // screen pixels

    // What a press landed on.
    struct Hit {
        GameObject* target = nullptr;   // the widget that takes the touch
        GameObject* blocker = nullptr;  // or the blocking panel that swallowed it
        ScrollView* scroll = nullptr;   // the scroll view a drag from here would move
    };

    explicit EventSystem(Engine& engine) : engine_(engine) {}

    Hit hitAt(glm::vec2 point);

    // One finger. `seconds` since the previous call tells a letting go's speed to a scroll view.
    Hit press(glm::vec2 point);
    void move(glm::vec2 point, float seconds = 0.0f);
    // Answers the object clicked, if the finger let go on the widget it pressed without dragging.
    GameObject* release(glm::vec2 point, float seconds = 0.0f);
    void cancel();

    bool fingerDown() const { return down_; }
    GameObject* pressed() const { return pressed_.get(); } // while held, before any drag
    ScrollView* scrolling() const { return scrolling_.get(); }
    bool dragging() const { return dragging_; }
    // The press was taken by a widget or a blocking panel: the game's own touch handling leaves it.
    bool pressTaken() const { return taken_; }

private:
    void activate(GameObject& target, glm::vec2 point);
    void slide(GameObject& target, glm::vec2 point);

    Engine& engine_;
    bool down_ = false;
    bool taken_ = false;
    bool dragging_ = false;
    glm::vec2 pressedAt_{0.0f};
    glm::vec2 last_{0.0f};
    glm::vec2 velocity_{0.0f};
    Ref<GameObject> pressed_;
    Ref<GameObject> sliding_;
    Ref<ScrollView> scrolling_;
};

// The engine's event system.
EventSystem& eventSystem(Engine& engine);

} // namespace engine
