/*
 * Feeds plays and music to a mixer of its own and collects what it mixes. Nothing is added to the
 * samples until advance() pulls it, and writeWave() can write what has gathered so far at any
 * point between.
 */
#include "platform/audio/CaptureOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

void CaptureOutput::play(const SoundPlay& sound) { mixer_.play(sound.clip, sound.volume, sound.pan); }

void CaptureOutput::startMusic(const std::string&, const std::shared_ptr<const AudioClip>& loop, double, float level) {
    mixer_.setMusicLevel(level);
    mixer_.startMusic(loop);
}

void CaptureOutput::advance(double seconds) {
    owed_ += std::max(0.0, seconds) * sampleRate_;
    // Only whole frames are mixed: 1/64 s at 44100 is 689.0625, so 689 go out and 0.0625 waits for
    // the next call.
    auto frames = std::size_t(owed_);
    owed_ -= double(frames);
    std::size_t at = samples_.size();
    samples_.resize(at + 2 * frames);
    // The address is taken after the resize, which may move the buffer.
    mixer_.mix(samples_.data() + at, frames);
}

namespace {
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as WAV wants, whatever the machine's own order.
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xffu));
}
} // namespace

bool CaptureOutput::writeWave(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = std::uint32_t(samples_.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows it: 4 bytes of "WAVE", 24 of format, 8 of data heading, then
    // the samples.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // integer samples
    put(out, 2, 2); // stereo
    put(out, std::uint32_t(sampleRate_), 4);
    put(out, std::uint32_t(sampleRate_) * 4, 4);
    put(out, 4, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float sample : samples_)
        put(out, std::uint32_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))) & 0xffffu, 2);
    // Flushed first, so that a failure to write buffered bytes shows in the answer.
    out.flush();
    return bool(out);
}

} // namespace engine
