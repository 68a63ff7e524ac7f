// On-screen controls for thumbs. Each takes the finger that lands on its rectangle (a touch that
// begins inside it) and keeps it until the finger lifts, wherever it moves meanwhile, so each control
// follows its own finger and all work at once. Each frame each writes its part of the move command:
// - TouchStick moves in the direction the finger is dragged from where it landed, any way round:
//   nothing within the dead zone, then a pace that grows with the drag to the full walking speed at
//   `runFrom`, and running from there to the rim and beyond; its knob follows.
// - TouchHold fires or aims (its `key`, "Fire" or "Aim") while the finger stays down.
// - TouchLook turns by the finger's movement in each frame it moves.
// They update before the character's input reads the command. Touches are in screen pixels from
// the bottom-left, rectangles from the top.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MoveCommand.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {

class GameObject;
struct Touch;

// A thumb control takes its finger itself, even where it is drawn as a button: the widgets leave it.
bool isThumbControl(const GameObject& object);

// The finger a control has taken, if any.
class TouchGrip {
public:
    // Follows this frame's touches: takes a finger that began on the control (and marks it taken in
    // the input, so that no pinch counts it), lets go of one that ended.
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

    TouchStick() { updateOrder = controlsUpdateOrder; }
    // The command of the stick pushed this far: a part of the radius each way, x to the right, y up.
    MoveCommand commandAt(glm::vec2 push) const;

    void describe(Fields& fields) const override;

protected:
    void update() override;
    void onDisable() override;

private:
    TouchGrip grip_;
    glm::vec2 direction_{0.0f};
};

class TouchHold : public Behaviour {
public:
    std::string key = "Fire"; // or "Aim"; any other holds nothing

    TouchHold() { updateOrder = controlsUpdateOrder; }
    void describe(Fields& fields) const override;

protected:
    void update() override;

private:
    TouchGrip grip_;
};

class TouchLook : public Behaviour {
public:
    float degreesPerPixel = 0.15f; // axis units per screen pixel the finger moves

    TouchLook() { updateOrder = controlsUpdateOrder; }
    void describe(Fields& fields) const override;

protected:
    void update() override;

private:
    TouchGrip grip_;
};

} // namespace engine
