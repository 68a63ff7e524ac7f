// On-screen controls for thumbs. Each takes the finger that lands on its rectangle (a touch that
// begins inside it) and keeps it until the finger lifts, wherever it moves meanwhile, and feeds the
// input the game already reads from keys and pointer axes:
// - TouchStick holds "W", "A", "S", "D" by the direction the finger is dragged from where it landed
//   (nothing within the dead zone, eight ways), and "Shift" too at the rim; its knob follows.
// - TouchHold holds its key ("Fire", "Aim") while the finger stays down.
// - TouchLook sets "Mouse X" and "Mouse Y" from the finger's movement in each frame it moves.
// A key or axis is only ever let go by the control that set it, so keys held by a keyboard or a
// script are left alone. Touches are in screen pixels from the bottom-left, rectangles from the top.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {

class GameObject;
struct Touch;

// The finger a control has taken, if any.
class TouchGrip {
public:
    // Follows this frame's touches: takes a finger that began inside `rect`, lets go of one that ended.
    const Touch* follow(Behaviour& control);
    const std::optional<glm::vec2>& landedAt() const { return landedAt_; } // top-down screen pixels

private:
    std::optional<int> finger_;
    std::optional<glm::vec2> landedAt_;
};

class TouchStick : public Behaviour {
public:
    float radius = 110.0f;        // reference pixels from the centre to the rim
    float deadZone = 0.2f;        // part of the radius that moves nothing
    float runFrom = 0.9f;         // part of the radius from which the character runs
    Ref<GameObject> knob;         // a widget moved to follow the finger, within the rim
    glm::vec2 direction() const { return direction_; } // -1 to 1, x to the right, y up

    void describe(Fields& fields) const override;

protected:
    void update() override;
    void onDisable() override;

private:
    void hold(const char* key, bool held);
    TouchGrip grip_;
    glm::vec2 direction_{0.0f};
    unsigned held_ = 0; // the keys this stick holds, one bit each
};

class TouchHold : public Behaviour {
public:
    std::string key = "Fire";

    void describe(Fields& fields) const override;

protected:
    void update() override;
    void onDisable() override;

private:
    TouchGrip grip_;
    bool holding_ = false;
};

class TouchLook : public Behaviour {
public:
    float degreesPerPixel = 0.15f; // axis units per screen pixel the finger moves

    void describe(Fields& fields) const override;

protected:
    void update() override;

private:
    TouchGrip grip_;
    bool moved_ = false; // set the axes last frame
};

} // namespace engine
