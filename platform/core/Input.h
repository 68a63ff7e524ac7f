// Input as the game reads it each frame: the fingers on the screen, the keys held, the pointer axes
// and the move command the person's controls wrote.
//
// A host feeds the fingers as the screen reports them, each under its own id, between two frames:
// fingerDown, then any number of fingerMove, then fingerUp (or fingerCancel). In the next frame the
// finger's touch is "began", "moved" (its movement since the last frame added up) or "ended"; a finger
// that went down and up between two frames is "began" in one frame and "ended" in the next, so a
// quick tap is not lost. An ended finger is gone from the frame after. Positions are screen pixels
// from the bottom-left corner.
#pragma once

#include "platform/core/MoveCommand.h"

#include <glm/vec2.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // screen pixels
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    // Replaces every finger at once; their movement counts for one frame.
    void setTouches(std::vector<Touch> touches);

    void fingerDown(int finger, glm::vec2 position);
    void fingerMove(int finger, glm::vec2 position); // a finger that is not down is ignored
    void fingerUp(int finger, glm::vec2 position);   // likewise
    void fingerCancel(int finger);                   // the system took the finger away

    // At the end of a frame: a finger that began or moved now rests where it is, an ended one is gone,
    // and the command's parts are spent.
    void endFrame();

    // A control (the stick, a button held, the look area) took the finger: it is the control's until
    // it lifts, and no gesture of the open screen (a pinch) counts it.
    void take(int finger) { taken_.insert(finger); }
    bool taken(int finger) const { return taken_.contains(finger); }
    // This frame's touches that no control took.
    std::vector<const Touch*> openTouches() const;

    bool getKey(const std::string& key) const { return keys_.contains(key); }
    void setKey(const std::string& key, bool held) {
        if (held) keys_.insert(key);
        else keys_.erase(key);
    }

    // Named axes, such as "Mouse X" and "Mouse Y"; an unknown axis reads as 0.
    float getAxis(const std::string& axis) const {
        auto it = axes_.find(axis);
        return it == axes_.end() ? 0.0f : it->second;
    }
    void setAxis(const std::string& axis, float value) { axes_[axis] = value; }

    // Whether the window has the player's attention: shown and focused (a page that is hidden or
    // blurred, a window that lost the focus has not), and whether a phone's screen is held upright,
    // where the game asks to be turned. The host sets them as they change.
    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }
    bool upright() const { return upright_; }
    void setUpright(bool upright) { upright_ = upright; }

    // This frame's move command: the parts written since the last frame and the held one, added to
    // what the keys and axes hold: "W", "A", "S", "D" move (two at once diagonally, as fast as one), "Shift" runs,
    // "Fire" fires, "Aim" aims, "1", "2", "3" take that carried weapon in hand, and "Mouse X",
    // "Mouse Y" turn.
    MoveCommand command() const;
    // A control's part of this frame's command (the touch controls write theirs each frame).
    void writeCommand(const MoveCommand& part) { written_.add(part); }
    // A script's part, held in every frame until set again.
    void holdCommand(const MoveCommand& part) { held_ = part; }
    const MoveCommand& heldCommand() const { return held_; }

private:
    Touch* finger(int id);
    void forgetGoneFingers();

    std::vector<Touch> touches_;
    std::vector<int> lifting_; // fingers that went down and up since the last frame
    std::set<int> taken_;      // fingers a control took, until they are gone
    std::set<std::string> keys_;
    std::map<std::string, float> axes_;
    MoveCommand written_;
    MoveCommand held_;
    bool focused_ = true;
    bool upright_ = false;
};

} // namespace engine
