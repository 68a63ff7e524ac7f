/*
 * Renders a track's chords, melody and drums into samples that loop without a seam.
 * synthesiseMusic() fixes the length from tempo and chord count, then each part adds its notes
 * into one Loop, which wraps whatever runs past the end, and the sum is scaled last. The parts
 * take their times from stepStart(), so they stay on one grid. Melody draws start from the track's
 * seed and drum noise from a fixed state, so a track sounds the same each time it is made.
 */
#include "platform/audio/MusicTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

// Twelve notes double the pitch: note 69 is 440 Hz and 81 is 880.
double hertzOf(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// The MIDI note of a scale degree counted from 0 (the root), over as many octaves as it takes.
int scaleNote(const MusicTrack& track, int degree) {
    static constexpr int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Division in C++ rounds towards zero, so degrees below the root need their own form to round
    // down: -1 gives octave -1 and place 6, the seventh just under the root, and -7 gives octave
    // -1 and place 0.
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int inScale = degree - octave * 7;
    return track.root + 12 * octave + (track.minor ? minor : major)[inScale];
}

double wave(Waveform shape, double phase) { // phase in cycles
    // Only the part within the cycle counts, from 0 up to but not including 1, so the phase may
    // grow without end.
    double cycle = phase - std::floor(phase);
    switch (shape) {
    case Waveform::Sine: return std::sin(2.0 * pi * cycle);
    case Waveform::Triangle: return 4.0 * std::abs(cycle - 0.5) - 1.0;
    case Waveform::Square: return cycle < 0.5 ? 0.6 : -0.6;
    case Waveform::Saw: return 0.7 * (2.0 * cycle - 1.0);
    }
    return 0.0;
}

// Its own generator, so that the music never draws from the game's seeded one.
class Draw {
public:
    explicit Draw(int seed) : state_(std::uint32_t(seed) * 2654435761u + 1u) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so they are shifted away before the
        // remainder is taken. n must be above 0.
        return int((state_ >> 8) % std::uint32_t(n));
    }

private:
    std::uint32_t state_;
};

// Adds notes into the loop; a note running past the end goes on from the loop's start.
class Loop {
public:
    explicit Loop(std::size_t length) : samples_(length, 0.0f) {}

    // A tone from sample `at` for `length` samples: a quick rise, then a fall by `decay` a second;
    // `darken` (0 to 1) smooths the bright waveforms.
    void note(std::size_t at, std::size_t length, double hertz, Waveform shape, float loudness, float decay,
              float darken = 0.0f) {
        float smoothed = 0.0f;
        const std::size_t attack = rate / 200;
        // At most a quarter of the note, so that a short one still sounds. Under four samples it
        // is 0, and the fade below is then never entered, so nothing divides by zero.
        const std::size_t release = std::min<std::size_t>(length / 4, rate / 50);
        for (std::size_t i = 0; i < length; ++i) {
            double t = double(i) / rate;
            float envelope = loudness * float(std::exp(-decay * t));
            if (i < attack) envelope *= float(i) / float(attack);
            if (i + release > length) envelope *= float(length - i) / float(release);
            float sample = float(wave(shape, hertz * t));
            // Each sample moves part of the way to the wave: darken 0 follows it exactly, 0.6 goes
            // 40% of the way and so dulls sharp edges.
            smoothed += (sample - smoothed) * (1.0f - darken);
            add(at + i, smoothed * envelope);
        }
    }
    // A drum: a tone falling in pitch and a burst of noise, each dying away.
    void drum(std::size_t at, float seconds, double fromHertz, double toHertz, float tone, float noise,
              std::uint32_t& noiseState) {
        auto length = std::size_t(seconds * rate);
        double phase = 0.0;
        for (std::size_t i = 0; i < length; ++i) {
            double t = double(i) / rate;
            double hertz = toHertz + (fromHertz - toHertz) * std::exp(-t * 30.0);
            // The phase is summed step by step because the pitch changes; hertz * t would bend it
            // wrongly as the drum falls.
            phase += hertz / rate;
            // The state belongs to the caller and carries on from hit to hit, so that no two
            // bursts start alike.
            noiseState = noiseState * 1664525u + 1013904223u;
            float hiss = float(noiseState >> 8) / float(1u << 23) - 1.0f;
            float envelope = float(std::exp(-t * 6.0 / seconds));
            add(at + i, envelope * (tone * float(std::sin(2.0 * pi * phase)) + noise * hiss));
        }
    }
    // Empties the loop, so it comes last: add() takes a remainder by the length and needs it above
    // 0.
    std::vector<float> take() { return std::move(samples_); }

private:
    void add(std::size_t at, float value) { samples_[at % samples_.size()] += value; }
    std::vector<float> samples_;
};

std::size_t stepStart(std::size_t loopLength, std::size_t totalSteps, std::size_t step) {
    // Multiplied before dividing, so each start is rounded once and errors never add up: 100
    // samples in 3 steps start at 0, 33 and 66, and step 3 gives 100, the end.
    return std::size_t((unsigned long long)(loopLength) * step / totalSteps);
}

void addDrums(Loop& loop, const MusicTrack& track, std::size_t length, std::size_t totalSteps) {
    std::uint32_t noise = 9781u;
    for (std::size_t step = 0; step < totalSteps; ++step) {
        std::size_t at = stepStart(length, totalSteps, step);
        std::size_t inBar = step % MusicTrack::stepsPerBar;
        // A pattern shorter than the bar is silent for the rest of it.
        auto hits = [&](const std::string& pattern) { return inBar < pattern.size() && pattern[inBar] == 'x'; };
        if (hits(track.kick)) loop.drum(at, 0.25f, 160.0, 50.0, 0.9f, 0.05f, noise);
        if (hits(track.snare)) loop.drum(at, 0.18f, 260.0, 180.0, 0.3f, 0.45f, noise);
        if (hits(track.hat)) loop.drum(at, 0.04f, 8000.0, 8000.0, 0.0f, 0.18f, noise);
    }
}

void addHarmony(Loop& loop, const MusicTrack& track, std::size_t length) {
    const std::size_t bars = track.chords.size();
    for (std::size_t bar = 0; bar < bars; ++bar) {
        // Chords are written from 1, scale degrees counted from 0.
        int degree = track.chords[bar] - 1;
        std::size_t barStart = stepStart(length, bars, bar);
        // Measured to the next bar's start, so that rounding leaves no gap between bars.
        std::size_t barLength = stepStart(length, bars, bar + 1) - barStart;
        // Every other degree of the scale makes the chord: chord 1 takes degrees 0, 2 and 4, and
        // the scale decides whether it is major or minor.
        for (int third : {0, 2, 4}) // a soft pad of the chord's three notes
            loop.note(barStart, barLength, hertzOf(scaleNote(track, degree + third)), Waveform::Triangle, 0.08f, 0.3f,
                      0.6f);
        for (int beat = 0; beat < 4; ++beat) { // the bass on each beat, the fifth on the third
            std::size_t at = barStart + barLength * std::size_t(beat) / 4;
            int note = scaleNote(track, degree + (beat == 2 ? 4 : 0)) - 12;
            loop.note(at, barLength / 4, hertzOf(note), track.bass, 0.35f, 3.0f, 0.5f);
        }
    }
}

void addLead(Loop& loop, const MusicTrack& track, std::size_t length) {
    Draw draw(track.seed);
    const std::size_t eighths = track.chords.size() * 8;
    int previous = 7;
    for (std::size_t step = 0; step < eighths; ++step) {
        // A draw from 0 to 99 against the busyness: at 0.5 the draws 0 to 49 play and the others
        // leave a rest.
        if (draw.below(100) >= int(track.busy * 100.0f)) continue;
        int degree = track.chords[step / 8] - 1;
        // Mostly the chord's own notes, near the previous one, an octave over the chord.
        int choice = degree + 7 + 2 * draw.below(3);
        // A leap of more than four degrees becomes a step of two the same way: from 7, a choice of
        // 13 turns into 9. The result may then lie outside the chord.
        if (std::abs(choice - previous) > 4) choice = previous + (choice > previous ? 2 : -2);
        previous = choice;
        std::size_t at = stepStart(length, eighths, step);
        // Held for one or two eighths. From the last eighth it may run past the end, where the
        // loop carries it on to the start.
        std::size_t hold = stepStart(length, eighths, step + 1 + std::size_t(draw.below(2))) - at;
        loop.note(at, hold, hertzOf(scaleNote(track, choice)), track.lead, 0.18f, 4.0f, 0.4f);
    }
}

} // namespace

double MusicTrack::seconds() const { return tempo > 0.0f ? double(chords.size()) * 4.0 * 60.0 / tempo : 0.0; }

std::shared_ptr<const AudioClip> synthesiseMusic(const MusicTrack& track) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "music:" + track.name;
    clip->sampleRate = rate;
    auto length = std::size_t(std::llround(track.seconds() * rate));
    // A track without chords or tempo gives a clip with no samples, not null; going on would leave
    // Loop with length 0.
    if (length == 0 || track.chords.empty()) return clip;
    Loop loop(length);
    addHarmony(loop, track, length);
    addLead(loop, track, length);
    addDrums(loop, track, length, track.chords.size() * MusicTrack::stepsPerBar);
    clip->samples = loop.take();
    float peak = 0.0f;
    for (float sample : clip->samples) peak = std::max(peak, std::abs(sample));
    // The parts are added without a limit, so the whole is scaled to peak at 0.5: a peak of 2 is
    // quartered. Silence is left as it is, since there is no peak to divide by.
    if (peak > 0.0f)
        for (float& sample : clip->samples) sample *= 0.5f / peak;
    return clip;
}

} // namespace engine
