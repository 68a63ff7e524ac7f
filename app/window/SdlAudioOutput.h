// The sound device a person hears, opened by the window: the clips the engine plays go into a
// mixer that the device's thread pulls from, in stereo. Without a device the game plays silently, after one
// warning on standard error.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

class SdlAudioOutput : public engine::AudioOutput {
public:
    // Opens the default device and plays the engine's audio on it; `warnings` hears why not.
    SdlAudioOutput(engine::Engine& engine, std::ostream& warnings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    void play(const engine::SoundPlay& sound) override;
    void startMusic(const std::string& track, const std::shared_ptr<const engine::AudioClip>& loop, double gameTime,
                    float level) override;
    void setMusicLevel(float level) override { mixer_.setMusicLevel(level); }
    const engine::AudioMixer& mixer() const { return mixer_; }

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    engine::Engine& engine_;
    engine::AudioMixer mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

} // namespace app
