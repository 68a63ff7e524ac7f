// Routes a finger (or the mouse) on the screen to the widget under it. A press goes to the topmost
// widget in draw order whose shown rectangle holds the point and that takes touches: an active
// button that is interactable, a slider, toggle, input field or scroll view, or a widget marked to
// take them. A panel that blocks touches takes every press that lands on it and no widget of it
// took first, so nothing behind it is reached. Letting go on the pressed widget is its click. A
// finger that moves more than dragThreshold pixels from where it pressed becomes a scroll of the
// nearest scroll view above the pressed widget (or a slide of a pressed slider) and the press is
// cancelled. Points are screen pixels from the top-left corner.
//
// A tap on an interactable input field selects it: what is typed then goes to it, as its own
// setter takes a text, until Enter or a press anywhere else ends the edit (the field's end-edit
// event). A selected field that is hidden or made not interactable is let go the same way.
#pragma once

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class InputField;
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
    // The blocking panel drawn over all of the widget's shown part, so that no touch reaches it; null
    // when some touch can (or the widget is not shown at all).
    GameObject* coverOf(const GameObject& widget);
    // A press here would be taken (see pressTaken).
    bool takesPressAt(glm::vec2 point) { return takes(hitAt(point)); }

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
    // A press on a thumb control (the fire button) is the control's, not taken.
    bool pressTaken() const { return taken_; }

    // The widget selected by the last tap that selects (an input field); null when none.
    GameObject* selected() const { return selected_.get(); }
    // Ends the edit of the field selected before, if another (or none) is selected.
    void select(GameObject* object);
    // The selected field while it can still be typed into; a field that cannot is let go.
    InputField* editedField();
    // Typing into the edited field: text in UTF-8, Backspace, and Enter that ends the edit.
    void typeText(std::string_view typed);
    void eraseBack();
    void submit() { select(nullptr); }

private:
    static bool takes(const Hit& hit);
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
    Ref<GameObject> selected_;
};

// The engine's event system.
EventSystem& eventSystem(Engine& engine);

} // namespace engine
