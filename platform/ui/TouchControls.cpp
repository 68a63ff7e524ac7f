#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {

glm::vec2 topDown(const Engine& engine, glm::vec2 position) {
    return {position.x, float(engine.screen().height) - position.y};
}

float canvasScale(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->getComponent<Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}

} // namespace

const Touch* TouchGrip::follow(Behaviour& control) {
    const auto& touches = control.engine().input().touches();
    if (finger_) {
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == *finger_; });
        if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
            finger_.reset();
            landedAt_.reset();
            return nullptr;
        }
        return &*it;
    }
    auto* rect = control.gameObject().getComponent<RectTransform>();
    if (!rect) return nullptr;
    for (const Touch& touch : touches) {
        glm::vec2 at = topDown(control.engine(), touch.position);
        if (touch.phase == TouchPhase::Began && rect->visibleRect().contains(at.x, at.y)) {
            finger_ = touch.fingerId;
            landedAt_ = at;
            return &touch;
        }
    }
    return nullptr;
}

// ---- the stick -----------------------------------------------------------------------------------

namespace {
constexpr std::array<const char*, 5> stickKeys{"W", "A", "S", "D", "Shift"};
constexpr float eightWays = 0.3827f; // sin 22.5 degrees: a direction this far off an axis counts for it
} // namespace

void TouchStick::update() {
    const Touch* touch = grip_.follow(*this);
    float rim = radius * canvasScale(gameObject());
    direction_ = glm::vec2(0.0f);
    if (touch && rim > 0.0f) {
        glm::vec2 drag = topDown(engine(), touch->position) - *grip_.landedAt();
        drag.y = -drag.y; // up the screen is forward
        float length = glm::length(drag);
        direction_ = length > rim ? drag / length : drag / rim;
    }
    float strength = glm::length(direction_);
    glm::vec2 way = strength > deadZone ? direction_ / strength : glm::vec2(0.0f);
    hold("W", way.y > eightWays);
    hold("S", way.y < -eightWays);
    hold("D", way.x > eightWays);
    hold("A", way.x < -eightWays);
    hold("Shift", strength >= runFrom);
    if (auto* moved = knob ? knob->getComponent<RectTransform>() : nullptr)
        moved->anchoredPosition = glm::vec2(direction_.x, -direction_.y) * radius;
}

void TouchStick::hold(const char* key, bool held) {
    std::size_t bit = std::size_t(std::find(stickKeys.begin(), stickKeys.end(), std::string_view(key)) - stickKeys.begin());
    bool mine = (held_ >> bit) & 1u;
    if (held) {
        engine().input().setKey(key, true);
        held_ |= 1u << bit;
    } else if (mine) {
        engine().input().setKey(key, false);
        held_ &= ~(1u << bit);
    }
}

void TouchStick::onDisable() {
    for (const char* key : stickKeys) hold(key, false);
    direction_ = glm::vec2(0.0f);
}

void TouchStick::describe(Fields& fields) const {
    fields.add("radius", radius).add("deadZone", deadZone).add("runFrom", runFrom).add("knob", knob);
}

// ---- a held key ----------------------------------------------------------------------------------

void TouchHold::update() {
    bool down = grip_.follow(*this) != nullptr;
    if (down) engine().input().setKey(key, true);
    else if (holding_) engine().input().setKey(key, false);
    holding_ = down;
}

void TouchHold::onDisable() {
    if (holding_) engine().input().setKey(key, false);
    holding_ = false;
}

void TouchHold::describe(Fields& fields) const { fields.add("key", key); }

// ---- the look area -------------------------------------------------------------------------------

void TouchLook::update() {
    const Touch* touch = grip_.follow(*this);
    bool moving = touch && touch->deltaPosition != glm::vec2(0.0f);
    if (moving) {
        engine().input().setAxis("Mouse X", touch->deltaPosition.x * degreesPerPixel);
        engine().input().setAxis("Mouse Y", touch->deltaPosition.y * degreesPerPixel);
    } else if (moved_) {
        engine().input().setAxis("Mouse X", 0.0f);
        engine().input().setAxis("Mouse Y", 0.0f);
    }
    moved_ = moving;
}

void TouchLook::describe(Fields& fields) const { fields.add("degreesPerPixel", degreesPerPixel); }

} // namespace engine
