/*
 * Adds playing clips and looping music into interleaved stereo frames. play() and startMusic()
 * only set voices up; mix() advances them, clips first, then music, and runs the limiter over the
 * sum. These entry points take lock_, while voiceFor(), mixMusic() and limit() run with it already
 * held and must not take it again.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pan) {
    if (!clip || clip->samples.empty()) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    std::lock_guard guard(lock_);
    Voice& voice = voiceFor(*clip);
    voice.clip = std::move(clip);
    voice.position = 0;
    // Panning only lowers the far ear: at pan 0 both get the full volume, at 0.5 the left gets
    // half and the right stays full.
    voice.left = volume * std::min(1.0f, 1.0f - pan);
    voice.right = volume * std::min(1.0f, 1.0f + pan);
    voice.startedAt = ++plays_;
}

// Picks the voice a new play takes over. A clip at its limit, counted by name and at least 1,
// gives up its own oldest voice: with a limit of 4 the fifth play replaces the first. Otherwise a
// free voice is used, or the oldest of all when none is free.
AudioMixer::Voice& AudioMixer::voiceFor(const AudioClip& clip) {
    auto byAge = [](const Voice* a, const Voice* b) { return a->startedAt < b->startedAt; };
    Voice* oldestOfClip = nullptr;
    int sounding = 0;
    for (Voice& voice : voices_)
        if (voice.clip && voice.clip->name == clip.name) {
            ++sounding;
            if (!oldestOfClip || byAge(&voice, oldestOfClip)) oldestOfClip = &voice;
        }
    if (oldestOfClip && sounding >= std::max(1, clip.voiceLimit)) return *oldestOfClip;
    for (Voice& voice : voices_)
        if (!voice.clip) return voice;
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
}

void AudioMixer::startMusic(std::shared_ptr<const AudioClip> loop) {
    std::lock_guard guard(lock_);
    // mixMusic() reads a sample before it checks for the end, so an empty loop must not get in; it
    // counts as no music.
    if (loop && loop->samples.empty()) loop.reset();
    // Asking again for the track already playing lets it run on instead of restarting it.
    if (current_.loop == loop) return;
    // The track leaving fades from where it stands; one that was still fading out is let go.
    leaving_ = current_.loop ? current_ : leaving_;
    // The new track starts silent and fades in; a null loop just lets the old one fade out.
    current_ = {std::move(loop), 0, 0.0f};
    if (current_.loop) sampleRate_ = current_.loop->sampleRate;
}

void AudioMixer::setMusicLevel(float level) {
    std::lock_guard guard(lock_);
    levelTarget_ = std::clamp(level, 0.0f, 1.0f);
}

void AudioMixer::mixMusic(float* out, std::size_t frames) {
    const float fadeStep = 1.0f / (crossfadeSeconds * float(sampleRate_));
    const float glideStep = 1.0f / (levelGlideSeconds * float(sampleRate_));
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (MusicVoice* music : {&current_, &leaving_}) {
            if (!music->loop) continue;
            const auto& samples = music->loop->samples;
            // The fade moves once per frame, so its speed does not depend on how many frames a
            // call asks for.
            music->fade = music == &current_ ? std::min(1.0f, music->fade + fadeStep) : music->fade - fadeStep;
            if (music->fade <= 0.0f) {
                *music = {};
                continue;
            }
            sum += samples[music->position] * music->fade;
            if (++music->position == samples.size()) music->position = 0; // the loop goes round without a gap
        }
        // The level glides towards its target in small steps, clamped so that it cannot overshoot
        // and swing around it.
        if (level_ < levelTarget_) level_ = std::min(levelTarget_, level_ + glideStep);
        else if (level_ > levelTarget_) level_ = std::max(levelTarget_, level_ - glideStep);
        out[2 * i] += sum * level_;
        out[2 * i + 1] += sum * level_;
    }
}

// Passes sums under the ceiling as they are; a louder one turns the whole mix down at once, both
// ears alike, and the gain comes back over a tenth of a second, so a burst of shots never clips.
void AudioMixer::limit(float* out, std::size_t frames) {
    // At a rate of 44100 this is 1/4410 per frame, so a gain of 0.5 is back at 1 after about 2205
    // frames.
    const float recovery = 1.0f / (0.1f * float(sampleRate_));
    for (std::size_t i = 0; i < frames; ++i) {
        float loudest = std::max(std::abs(out[2 * i]), std::abs(out[2 * i + 1]));
        limiterGain_ = std::min(1.0f, limiterGain_ + recovery);
        // A frame peaking at twice the ceiling gets a gain of 0.5 and lands on the ceiling. The
        // gain is kept between calls, so recovery continues across buffers.
        if (loudest * limiterGain_ > ceiling) limiterGain_ = ceiling / loudest;
        out[2 * i] *= limiterGain_;
        out[2 * i + 1] *= limiterGain_;
    }
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard guard(lock_);
    for (Voice& voice : voices_) {
        if (!voice.clip) continue;
        const auto& samples = voice.clip->samples;
        // With 100 samples, position 60 and 64 frames asked for, 40 are added and the rest of the
        // buffer gets nothing from this voice.
        std::size_t count = std::min(frames, samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            float sample = samples[voice.position + i];
            out[2 * i] += sample * voice.left;
            out[2 * i + 1] += sample * voice.right;
        }
        voice.position += count;
        // Dropping the clip is what marks the voice as free for voiceFor().
        if (voice.position >= samples.size()) voice.clip.reset();
    }
    mixMusic(out, frames);
    limit(out, frames);
}

// Counts clip voices only; music is held apart and not included.
int AudioMixer::activeVoices() const {
    std::lock_guard guard(lock_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return bool(voice.clip); }));
}

int AudioMixer::activeVoices(const std::string& clip) const {
    std::lock_guard guard(lock_);
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& voice) { return voice.clip && voice.clip->name == clip; }));
}

} // namespace engine
