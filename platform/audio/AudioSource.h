// A component that plays a clip: set `clip` to a clip's name, then play().
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    // Starts the clip through the engine's audio; an unknown or empty clip plays nothing and is reported.
    void play();
    int playCount() const { return playCount_; }
    const std::string& lastPlayed() const { return lastPlayed_; }

    void describe(Fields& fields) const override;

private:
    int playCount_ = 0;
    std::string lastPlayed_;
};

// Plays a known clip at once, at the game time of the component's engine: a sound of the game's
// own (a shot, a kill's coins) that needs no source of its own.
void playSound(const Component& from, std::string_view clip);
// The same, heard from a place in the world (left or right of the listener, quieter farther off).
void playSoundAt(const Component& from, std::string_view clip, const glm::vec3& where);

} // namespace engine
