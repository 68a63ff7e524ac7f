/*
 * A play puts its clip on a voice and rewinds it; each mix moves the voice on by the samples it
 * added and drops the clip at its end, which frees the voice.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::play(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard guard(lock_);
    Voice& voice = freeOrOldestVoice();
    voice.clip = std::move(clip);
    voice.position = 0;
    voice.startedAt = ++plays_;
}

AudioMixer::Voice& AudioMixer::freeOrOldestVoice() {
    for (Voice& voice : voices_)
        if (!voice.clip) return voice;
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard guard(lock_);
    for (Voice& voice : voices_) {
        if (!voice.clip) continue;
        const auto& samples = voice.clip->samples;
        // With 1000 frames asked for and 300 samples left, 300 are added and the rest keeps the
        // zeros filled in above.
        std::size_t count = std::min(frames, samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) out[i] += samples[voice.position + i];
        voice.position += count;
        if (voice.position >= samples.size()) voice.clip.reset();
    }
    // Clamped after the whole sum: 0.8 + 0.7 - 0.6 gives 0.9, where clamping at each voice would
    // give 0.4.
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int AudioMixer::activeVoices() const {
    std::lock_guard guard(lock_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return bool(voice.clip); }));
}

} // namespace engine
