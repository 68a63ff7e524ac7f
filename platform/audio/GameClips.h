// The game's sounds, made in code when the engine starts: "click", "pistol", "rifle", "knife",
// "hit", "death", "level-up", "coins", and the fight's "step", "reload", "empty", "draw", "stab" (a
// knife's hit), "hurt" (the player is hit), "kill" (the player's kill) and "whizz" (a bullet by).
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

// Made once per process and shared: the clips never change.
const std::vector<std::shared_ptr<const AudioClip>>& gameClips();

} // namespace engine
