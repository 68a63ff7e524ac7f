// Plays named animation states; each state has a clip with a length in seconds.
#pragma once

#include "platform/core/Component.h"

#include <map>
#include <string>

namespace engine {

class Animator : public Component {
public:
    void addState(std::string state, float clipSeconds) { clips_[std::move(state)] = clipSeconds; }
    // Plays a known state from its beginning; an unknown state is ignored and reported false.
    bool play(const std::string& state) {
        if (!clips_.contains(state)) return false;
        current_ = state;
        ++playCount_;
        return true;
    }
    const std::string& currentState() const { return current_; }
    float currentClipLength() const {
        auto it = clips_.find(current_);
        return it == clips_.end() ? 0.0f : it->second;
    }
    int playCount() const { return playCount_; }

private:
    std::map<std::string, float> clips_;
    std::string current_;
    int playCount_ = 0;
};

} // namespace engine
