// The game's sounds, made in code when the engine starts: "click", "pistol", "rifle", "knife",
// "hit", "death", "level-up" and "coins".
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

// Made once per process and shared: the clips never change.
const std::vector<std::shared_ptr<const AudioClip>>& gameClips();

} // namespace engine
