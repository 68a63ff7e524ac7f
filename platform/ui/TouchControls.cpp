/*
 * Turns fingers on on-screen controls into move commands. Each control's update() asks its
 * TouchGrip for the finger it holds; the grip claims a new one only if the layout says this
 * control is the topmost thumb control under it. The control then writes a command built from that
 * touch, and writes none while it has no finger.
 */
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

glm::vec2 topDown(const Engine& engine, glm::vec2 position) {
    return {position.x, float(engine.screen().height) - position.y};
}

// The nearest canvas at or above the object decides; without one, reference pixels equal screen
// pixels.
float canvasScale(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->getComponent<Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}

// A finger that lands where controls overlap (the fire button over the look area) is the topmost's.
const RectTransform* topmostControlAt(Engine& engine, glm::vec2 at) {
    UiLayout& layout = uiLayout(engine);
    // Brings the rectangles and draw order up to date before the hit test reads them.
    layout.layout();
    return layout.topmostShown([&](RectTransform& rect) {
        return rect.visibleRect().contains(at.x, at.y) && isThumbControl(rect.gameObject());
    });
}

} // namespace

bool isThumbControl(const GameObject& object) {
    return object.getComponent<TouchStick>() || object.getComponent<TouchHold>() || object.getComponent<TouchLook>();
}

const Touch* TouchGrip::follow(Behaviour& control) {
    const auto& touches = control.engine().input().touches();
    // A held finger is looked up by id alone, without another hit test, so it may leave the
    // rectangle. If it is gone, ended or cancelled, the grip empties and can claim a new finger
    // from the next call on.
    if (finger_) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == *finger_; });
        if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
            finger_.reset();
            landedAt_.reset();
            return nullptr;
        }
        return &*it;
    }
    if (touches.empty()) return nullptr;
    auto* rect = control.gameObject().getComponent<RectTransform>();
    if (!rect) return nullptr;
    for (const Touch& touch : touches) {
        glm::vec2 at = topDown(control.engine(), touch.position);
        // Only a touch in its Began phase is claimed; a finger that slides onto the control later
        // is ignored.
        if (touch.phase == TouchPhase::Began && topmostControlAt(control.engine(), at) == rect) {
            finger_ = touch.fingerId;
            landedAt_ = at;
            control.engine().input().take(touch.fingerId);
            return &touch;
        }
    }
    return nullptr;
}

// ---- the stick -----------------------------------------------------------------------------------

MoveCommand TouchStick::commandAt(glm::vec2 push) const {
    MoveCommand command;
    float strength = glm::length(push);
    // Leaving here also keeps a zero-length push from being divided by its own length below.
    if (strength <= deadZone) return command;
    // Rescaled so that the pace starts from zero at the dead zone's edge: with 0.2 and 0.9, a push
    // of 0.55 walks at half speed. If runFrom is not beyond the dead zone, the pace is full at
    // once.
    float walking = runFrom > deadZone ? (strength - deadZone) / (runFrom - deadZone) : 1.0f;
    command.move = push / strength * std::min(1.0f, walking);
    command.run = strength >= runFrom;
    return command;
}

void TouchStick::update() {
    const Touch* touch = grip_.follow(*this);
    // The rim in screen pixels, to match the touches: a radius of 110 at scale 2 is 220.
    float rim = touch ? radius * canvasScale(gameObject()) : 0.0f;
    direction_ = glm::vec2(0.0f);
    if (touch && rim > 0.0f) {
        glm::vec2 drag = topDown(engine(), touch->position) - *grip_.landedAt();
        drag.y = -drag.y; // up the screen is forward
        float length = glm::length(drag);
        // Direction is capped at length 1 to hold the knob within the rim, while the command below
        // gets the uncapped push.
        direction_ = length > rim ? drag / length : drag / rim;
        engine().input().writeCommand(commandAt(drag / rim));
    }
    // Runs without a finger too: direction_ is then zero, which puts the knob back in the centre.
    if (auto* moved = knob ? knob->getComponent<RectTransform>() : nullptr)
        moved->anchoredPosition = glm::vec2(direction_.x, -direction_.y) * radius;
}

void TouchStick::onDisable() { direction_ = glm::vec2(0.0f); }

void TouchStick::describe(Fields& fields) const {
    fields.add("radius", radius).add("deadZone", deadZone).add("runFrom", runFrom).add("knob", knob);
}

// ---- a held button -------------------------------------------------------------------------------

void TouchHold::update() {
    // The command is written anew in each update while the finger is held; letting go simply ends
    // the writing.
    if (!grip_.follow(*this)) return;
    MoveCommand command;
    command.fire = key == "Fire";
    command.aim = key == "Aim";
    engine().input().writeCommand(command);
}

void TouchHold::describe(Fields& fields) const { fields.add("key", key); }

// ---- the look area -------------------------------------------------------------------------------

void TouchLook::update() {
    const Touch* touch = grip_.follow(*this);
    // A finger resting still writes no command. The movement is a per-frame distance already, so
    // it is not multiplied by the frame time.
    if (!touch || touch->deltaPosition == glm::vec2(0.0f)) return;
    MoveCommand command;
    command.look = touch->deltaPosition * degreesPerPixel;
    engine().input().writeCommand(command);
}

void TouchLook::describe(Fields& fields) const { fields.add("degreesPerPixel", degreesPerPixel); }

} // namespace engine
