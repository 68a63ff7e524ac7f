// The engine's audio: the clips known by name, the recording of every play, and the output a
// window adds (its sound device). An engine service (audioSystem(engine)); audio sources play
// through it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingOutput.h"
#include "platform/core/EngineService.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine); // knows the game's clips (GameClips.h)

    void addClip(std::shared_ptr<const AudioClip> clip);                // replaces a clip of the same name
    std::shared_ptr<const AudioClip> clip(std::string_view name) const; // empty when unknown
    // Starts the named clip on the recording and the device; false (nothing played) when unknown.
    bool play(std::string_view name, double gameTime);

    RecordingOutput& recording() { return recording_; }
    // The device a window opened, or null to play on the recording only. Not owned.
    void setDevice(AudioOutput* device) { device_ = device; }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    RecordingOutput recording_;
    AudioOutput* device_ = nullptr;
};

// The engine's audio system, made on first use.
AudioSystem& audioSystem(Engine& engine);

} // namespace engine
