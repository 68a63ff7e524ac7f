// The samples a person would hear, mixed without a device: each frame adds the frame's unscaled
// seconds of the mix, so a headless run can be listened to afterwards (a WAV file of 16-bit stereo).
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"

#include <filesystem>
#include <vector>

namespace engine {

class CaptureOutput : public AudioOutput {
public:
    explicit CaptureOutput(int sampleRate) : sampleRate_(sampleRate) {}

    void play(const SoundPlay& sound) override;
    void startMusic(const std::string& track, const std::shared_ptr<const AudioClip>& loop, double gameTime,
                    float level) override;
    void setMusicLevel(float level) override { mixer_.setMusicLevel(level); }

    // Mixes `seconds` more of the sound.
    void advance(double seconds);
    const std::vector<float>& samples() const { return samples_; } // stereo, interleaved
    int sampleRate() const { return sampleRate_; }
    // Writes the samples as a WAV file; false when it could not be written.
    bool writeWave(const std::filesystem::path& file) const;

private:
    AudioMixer mixer_;
    int sampleRate_;
    std::vector<float> samples_;
    double owed_ = 0.0; // a part of a sample carried to the next frame, so no time is lost to rounding
};

} // namespace engine
