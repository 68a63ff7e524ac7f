// Input as the game reads it each frame: touches, keys held and the pointer axes.
#pragma once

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
    // The fingers set stay on the screen until set again; their movement counts for one frame.
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // At the end of a frame: a finger that began or moved now rests where it is.
    void settleTouches() {
        for (Touch& touch : touches_) {
            touch.deltaPosition = glm::vec2(0.0f);
            if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved)
                touch.phase = TouchPhase::Stationary;
        }
    }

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

private:
    std::vector<Touch> touches_;
    std::set<std::string> keys_;
    std::map<std::string, float> axes_;
};

} // namespace engine
