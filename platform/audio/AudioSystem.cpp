/*
 * Keeps clips by name, filled with the game's own at construction, and sends each play of a known
 * one to the outputs.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/GameClips.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine&) {
    for (const auto& each : gameClips()) addClip(each);
}

void AudioSystem::addClip(std::shared_ptr<const AudioClip> clip) {
    // A null clip is ignored. Replacing a clip leaves holders of the old one with their samples.
    if (clip) clips_[clip->name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

bool AudioSystem::play(std::string_view name, double gameTime) {
    auto found = clip(name);
    if (!found) return false;
    // Recorded with or without a device.
    recording_.play(found, gameTime);
    if (device_) device_->play(found, gameTime);
    return true;
}

AudioSystem& audioSystem(Engine& engine) { return engine.service<AudioSystem>(); }

} // namespace engine
