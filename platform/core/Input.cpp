/*
 * Turns the finger events that arrive between frames into touches with a phase, and joins keys,
 * axes and written parts into one move command. The finger calls edit touches_ in place, and
 * endFrame steps each touch on to its next phase. Call endFrame after the frame's readers, as it
 * also clears the movement and the written command.
 */
#include "platform/core/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace engine {

void Input::setTouches(std::vector<Touch> touches) {
    touches_ = std::move(touches);
    lifting_.clear();
    forgetGoneFingers();
}

// A finger that is gone, or down afresh, belongs to no control.
void Input::forgetGoneFingers() {
    // In endFrame no touch is still Began by this point, so that test matters for setTouches.
    std::erase_if(taken_, [this](int id) {
        const Touch* touch = finger(id);
        return !touch || touch->phase == TouchPhase::Began;
    });
}

// The pointers lead into touches_ and hold only until that list next changes.
std::vector<const Touch*> Input::openTouches() const {
    std::vector<const Touch*> open;
    for (const Touch& touch : touches_)
        if (!taken(touch.fingerId)) open.push_back(&touch);
    return open;
}

Touch* Input::finger(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    return it == touches_.end() ? nullptr : &*it;
}

// A finger put down again before its lift was seen starts afresh.
void Input::fingerDown(int id, glm::vec2 position) {
    std::erase(lifting_, id);
    taken_.erase(id);
    Touch fresh{id, position, glm::vec2(0.0f), TouchPhase::Began};
    if (Touch* touch = finger(id)) *touch = fresh;
    else touches_.push_back(fresh);
}

void Input::fingerMove(int id, glm::vec2 position) {
    Touch* touch = finger(id);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // Moves add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // Began stays Began, so the frame still sees the finger arrive.
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
}

void Input::fingerUp(int id, glm::vec2 position) {
    fingerMove(id, position);
    Touch* touch = finger(id);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    if (touch->phase == TouchPhase::Began) lifting_.push_back(id); // seen down for one frame first
    else touch->phase = TouchPhase::Ended;
}

void Input::fingerCancel(int id) {
    std::erase(lifting_, id);
    if (Touch* touch = finger(id)) touch->phase = TouchPhase::Canceled;
}

void Input::endFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.deltaPosition = glm::vec2(0.0f);
        if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) touch.phase = TouchPhase::Stationary;
    }
    // Done after the erasing above, or a quick tap would vanish without a frame as Ended.
    for (int id : lifting_)
        if (Touch* touch = finger(id)) touch->phase = TouchPhase::Ended;
    lifting_.clear();
    forgetGoneFingers();
    written_ = MoveCommand();
}

MoveCommand Input::command() const {
    MoveCommand keys;
    keys.move = {float(getKey("D")) - float(getKey("A")), float(getKey("W")) - float(getKey("S"))};
    // W and D give (1, 1), scaled to about (0.71, 0.71); a zero vector has no direction to
    // normalize.
    if (keys.move != glm::vec2(0.0f)) keys.move = glm::normalize(keys.move);
    keys.look = {getAxis("Mouse X"), getAxis("Mouse Y")};
    keys.run = getKey("Shift");
    keys.fire = getKey("Fire");
    keys.aim = getKey("Aim");
    // The highest held number wins: 1 and 3 together give 3.
    for (int number = 1; number <= 3; ++number)
        if (getKey(std::to_string(number))) keys.weapon = number;
    keys.add(held_);
    keys.add(written_);
    return keys;
}

} // namespace engine
