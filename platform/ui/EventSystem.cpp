/*
 * Turns one finger's press, moves and release into clicks, slides, scrolls and the selection of a
 * text field. A press stores the widget it hit and the scroll view around it; moves leave it a
 * possible click until the finger passes the threshold, then make it a slide or a scroll. A
 * release makes one last move, clicks or hands its speed to the scroll view, and clears the
 * gesture. Moves and releases without a press do nothing. The selection outlives the gesture, and
 * hit tests run the layout first so that they see current rectangles.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

EventSystem& eventSystem(Engine& engine) { return engine.service<EventSystem>(); }

namespace {

// The first of these components found decides alone: a button that is not interactable gives false
// even if its rectangle is marked takesTouches.
bool takesTouches(const GameObject& object, const RectTransform& rect) {
    if (auto* button = object.getComponent<Button>()) return button->interactable;
    if (auto* scroll = object.getComponent<ScrollView>()) return scroll->enabled();
    if (auto* field = object.getComponent<InputField>()) return field->interactable;
    if (object.getComponent<Slider>() || object.getComponent<Toggle>()) return true;
    return rect.takesTouches;
}

// The search starts at the object itself and passes over a disabled scroll view to one further up.
ScrollView* nearestScrollView(GameObject* from) {
    for (GameObject* at = from; at; at = at->parent())
        if (auto* scroll = at->getComponent<ScrollView>(); scroll && scroll->enabled()) return scroll;
    return nullptr;
}

} // namespace

EventSystem::Hit EventSystem::hitAt(glm::vec2 point) {
    UiLayout& layout = uiLayout(engine_);
    layout.layout();
    // A blocking panel matches as well as a widget that takes touches, so the search stops at the
    // panel and cannot reach a button behind it. The visible rectangle is tested, so a part
    // scrolled out of view is not hit.
    RectTransform* top = layout.topmostShown([&](RectTransform& rect) {
        return rect.visibleRect().contains(point.x, point.y) &&
               (rect.blocksTouches || takesTouches(rect.gameObject(), rect));
    });
    Hit hit;
    if (!top) return hit;
    // A panel that both blocks and takes touches counts as the target, so at most one of the two
    // pointers is set.
    if (takesTouches(top->gameObject(), *top)) hit.target = &top->gameObject();
    else hit.blocker = &top->gameObject();
    // A blocker gets a scroll view too, so a drag that starts on a panel inside one still scrolls
    // it.
    hit.scroll = nearestScrollView(hit.target ? hit.target : hit.blocker);
    return hit;
}

GameObject* EventSystem::coverOf(const GameObject& widget) {
    const auto* own = widget.getComponent<RectTransform>();
    if (!own) return nullptr;
    UiLayout& layout = uiLayout(engine_);
    layout.layout();
    if (!layout.isShown(widget)) return nullptr;
    const Rect shown = own->visibleRect();
    RectTransform* top = layout.topmostShown([&](RectTransform& rect) {
        // The widget itself also matches, which ends the search before anything drawn beneath it.
        // One panel must contain the whole visible part: two panels that each hide half of it give
        // null.
        return &rect == own || (rect.blocksTouches && rect.visibleRect().containsRect(shown));
    });
    return top && top != own ? &top->gameObject() : nullptr;
}

bool EventSystem::takes(const Hit& hit) { return (hit.target && !isThumbControl(*hit.target)) || hit.blocker; }

EventSystem::Hit EventSystem::press(glm::vec2 point) {
    // Drops a gesture that had no release, so its drag state and speed do not leak into this one.
    cancel();
    Hit hit = hitAt(point);
    // Pressing the selected field again leaves its edit running.
    if (hit.target != selected_.get()) select(nullptr); // a press elsewhere ends the edit
    down_ = true;
    taken_ = takes(hit);
    pressedAt_ = last_ = point;
    pressed_ = hit.target;
    scrolling_ = hit.scroll;
    return hit;
}

void EventSystem::move(glm::vec2 point, float seconds) {
    if (!down_) return;
    // The speed comes from the latest step alone: 30 pixels in 0.1 s is 300 pixels a second.
    // Without a time the previous speed stays.
    if (seconds > 0.0f) velocity_ = (point - last_) / seconds;
    if (GameObject* slider = sliding_.get()) {
        slide(*slider, point);
    } else if (dragging_) {
        if (ScrollView* scroll = scrolling_.get()) scroll->dragBy(point - last_);
    } else if (glm::length(point - pressedAt_) > dragThreshold) {
        GameObject* target = pressed_.get();
        // A pressed slider wins over a scroll view around it, so dragging its handle does not
        // scroll the list.
        if (target && target->getComponent<Slider>()) {
            sliding_ = target;
            slide(*target, point);
        } else if (ScrollView* scroll = scrolling_.get()) {
            dragging_ = true;
            scroll->dragBy(point - pressedAt_); // the finger's way so far
        }
        // This also runs when there is nothing to slide or scroll, so such a drag still ends
        // without a click.
        pressed_ = nullptr; // a drag is no click
    }
    last_ = point;
}

GameObject* EventSystem::release(glm::vec2 point, float seconds) {
    if (!down_) return nullptr;
    // The last stretch counts as well: letting go far from the press becomes a drag, and a finger
    // that rested before letting go has speed zero.
    move(point, seconds);
    GameObject* clicked = nullptr;
    if (dragging_) {
        if (ScrollView* scroll = scrolling_.get()) scroll->release(seconds > 0.0f ? velocity_ : glm::vec2(0.0f));
    } else if (GameObject* target = pressed_.get(); target && !sliding_.get()) {
        // The press's widget must still be the one under the finger (a press may have hidden it).
        if (hitAt(point).target == target) {
            clicked = target;
            activate(*target, point);
        }
    }
    cancel();
    return clicked;
}

void EventSystem::cancel() {
    down_ = taken_ = dragging_ = false;
    pressed_ = nullptr;
    sliding_ = nullptr;
    scrolling_ = nullptr;
    velocity_ = {0.0f, 0.0f};
}

// A widget that only has takesTouches set gets no action here, yet release still answers it as
// clicked. A tap on a slider moves its value to the finger.
void EventSystem::activate(GameObject& target, glm::vec2 point) {
    if (auto* button = target.getComponent<Button>()) button->click();
    else if (auto* toggle = target.getComponent<Toggle>()) toggle->setIsOn(!toggle->isOn());
    else if (target.getComponent<Slider>()) slide(target, point);
    else if (target.getComponent<InputField>()) select(&target);
}

void EventSystem::select(GameObject* object) {
    GameObject* before = selected_.get();
    if (before == object) return;
    // Stored before endEdit, so code run by that call already sees the new selection.
    selected_ = object;
    if (!before) return;
    if (auto* field = before->getComponent<InputField>()) field->endEdit();
}

// Asking can change state: a selected field that is hidden or not interactable has its edit ended
// here, before any typing reaches it.
InputField* EventSystem::editedField() {
    GameObject* object = selected_.get();
    if (!object) return nullptr;
    auto* field = object->getComponent<InputField>();
    if (field && field->interactable) {
        UiLayout& layout = uiLayout(engine_);
        layout.layout();
        if (layout.isShown(*object)) return field;
    }
    select(nullptr);
    return nullptr;
}

void EventSystem::typeText(std::string_view typed) {
    if (InputField* field = editedField()) field->appendText(typed);
}

void EventSystem::eraseBack() {
    if (InputField* field = editedField()) field->eraseLastCharacter();
}

// The slider's value follows the finger across its rectangle, from its minimum at the left edge.
void EventSystem::slide(GameObject& target, glm::vec2 point) {
    auto* slider = target.getComponent<Slider>();
    auto* rect = target.getComponent<RectTransform>();
    if (!slider || !rect || rect->rect().width() <= 0.0f) return;
    // With a rectangle from 100 to 300, a finger at 250 is 0.75 along, so a range of 0 to 10 gives
    // 7.5. Beyond either edge the value stays at that end.
    const float along = std::clamp((point.x - rect->rect().x0) / rect->rect().width(), 0.0f, 1.0f);
    slider->setValue(slider->minValue() + along * (slider->maxValue() - slider->minValue()));
}

} // namespace engine
