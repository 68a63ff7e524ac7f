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
    int weapon = 0;     // 1, 2, 3: take the carried weapon of that number in hand; 0 keeps the one held
    int weaponStep = 0; // weapons to step through from the one held: +1 the next, -1 the one before

    // Another control's part: the moves add up to a length of at most 1, the turns and weapon steps
    // add, what either holds is held, and the later part's weapon number wins.
    void add(const MoveCommand& part);
};

} // namespace engine
