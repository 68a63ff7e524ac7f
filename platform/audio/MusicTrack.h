// A music loop as designers write it: a key, a tempo, a chord for each bar, the sound of its lead
// and bass and a drum pattern. synthesiseMusic plays it into samples once; the loop's last notes
// ring on into its first samples, so it goes round without a seam.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw };
inline constexpr std::array<const char*, 4> waveformNames{"sine", "triangle", "square", "saw"};

struct MusicTrack {
    static constexpr int stepsPerBar = 16; // the drum patterns' steps: sixteenth notes of a 4/4 bar

    std::string name;
    float tempo = 100.0f;     // beats (quarter notes) a minute
    int root = 57;            // the key's root as a MIDI note number (57: A3)
    bool minor = true;        // the scale: natural minor or major
    std::vector<int> chords;  // per bar, the scale degree (1 to 7) its chord stands on; the loop's length
    Waveform lead = Waveform::Square;
    Waveform bass = Waveform::Sine;
    std::string kick, snare, hat; // stepsPerBar characters each, 'x' a hit and '.' a rest
    int seed = 1;                 // draws the lead's melody from the chords
    float busy = 0.5f;            // 0 to 1: how many of the eighth notes the lead plays

    double seconds() const; // the loop's length
    bool operator==(const MusicTrack&) const = default;
};

// The loop's samples, at 44100 per second, peaking at 0.5 so that the fight's sounds stand out over
// it. The same track always makes the same samples.
std::shared_ptr<const AudioClip> synthesiseMusic(const MusicTrack& track);

} // namespace engine
