// What the person asks of their character in one frame, whichever controls they use: the keyboard
// and mouse, the thumb controls on a touch screen, or a script. Each control writes its part; the
// character's input reads the sum once a frame.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct MoveCommand {
    glm::vec2 move{0.0f}; // x to the right, y forward; its length, at most 1, is the part of the full speed
    glm::vec2 look{0.0f}; // this frame's turn in pointer-axis units: x to the right, y up
    bool run = false;
    bool fire = false;
    bool aim = false;

    // Another control's part: the moves add up to a length of at most 1, the turns add, and what
    // either holds is held.
    void add(const MoveCommand& part);
};

} // namespace engine
