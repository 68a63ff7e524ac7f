#include "platform/audio/GameClips.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <functional>

namespace engine {

namespace {

constexpr int rate = 44100;
constexpr float pi = 3.14159265f;

// Noise of its own, so that making the sounds never draws from the game's seeded generator.
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

// A clip of `seconds` whose sample at time t (seconds) is shape(t), scaled to peak at `loudness`.
std::shared_ptr<const AudioClip> make(const char* name, float seconds, float loudness,
                                      const std::function<float(float)>& shape) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.resize(std::size_t(seconds * rate));
    float peak = 0.0f;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = shape(float(i) / rate);
        peak = std::max(peak, std::abs(clip->samples[i]));
    }
    if (peak > 0.0f)
        for (float& sample : clip->samples) sample *= loudness / peak;
    return clip;
}

float tone(float hertz, float t) { return std::sin(2.0f * pi * hertz * t); }

// A shot: a crack of noise over a low thump, both dying away; `body` sets how long it rings.
std::function<float(float)> shot(float thumpHertz, float body) {
    auto noise = std::make_shared<Noise>();
    return [=](float t) {
        float crack = noise->next() * std::exp(-t * 40.0f / body);
        float thump = tone(thumpHertz * (1.0f - t), t) * std::exp(-t * 18.0f / body);
        return 0.7f * crack + 0.5f * thump;
    };
}

// Notes one after the other, each `step` seconds long.
std::function<float(float)> notes(std::vector<float> hertz, float step) {
    return [=](float t) {
        std::size_t n = std::min(hertz.size() - 1, std::size_t(t / step));
        float local = t - float(n) * step;
        return tone(hertz[n], t) * std::exp(-local * 6.0f) * std::min(1.0f, local * 400.0f);
    };
}

// A clip that may sound only `voices` times at once, ducking the music when `loud`.
std::shared_ptr<const AudioClip> limited(std::shared_ptr<const AudioClip> made, int voices, bool loud = false) {
    auto clip = std::make_shared<AudioClip>(*made);
    clip->voiceLimit = voices;
    clip->ducksMusic = loud;
    return clip;
}

// Noise through a filter that follows `smoothing(t)` (0 to 1, higher smoother), shaped by `envelope(t)`.
std::function<float(float)> filteredNoise(std::function<float(float)> smoothing, std::function<float(float)> envelope) {
    auto noise = std::make_shared<Noise>();
    auto smoothed = std::make_shared<float>(0.0f);
    return [=](float t) {
        *smoothed += (noise->next() - *smoothed) * (1.0f - smoothing(t));
        return *smoothed * envelope(t);
    };
}

// Two metal clicks `gap` seconds apart, the second lower: a magazine or a slide.
std::function<float(float)> clacks(float gap, float first, float second) {
    auto noise = std::make_shared<Noise>();
    return [=](float t) {
        float a = (tone(first, t) + 0.6f * noise->next()) * std::exp(-t * 90.0f);
        float later = t - gap;
        float b = later < 0.0f ? 0.0f : (tone(second, later) + 0.6f * noise->next()) * std::exp(-later * 70.0f);
        return a + b;
    };
}

std::vector<std::shared_ptr<const AudioClip>> makeAll() {
    auto knifeNoise = std::make_shared<Noise>();
    auto hitNoise = std::make_shared<Noise>();
    float smoothed = 0.0f;
    return {
        make("click", 0.04f, 0.5f, [](float t) { return tone(2200.0f, t) * std::exp(-t * 120.0f); }),
        limited(make("pistol", 0.18f, 0.8f, shot(180.0f, 1.0f)), 4, true),
        limited(make("rifle", 0.26f, 0.9f, shot(120.0f, 1.6f)), 4, true),
        // A swish: noise smoothed more and more as the blade passes.
        make("knife", 0.2f, 0.5f,
             [=](float t) mutable {
                 float pass = std::sin(pi * t / 0.2f);
                 smoothed += (knifeNoise->next() - smoothed) * (0.05f + 0.4f * pass);
                 return smoothed * pass;
             }),
        make("hit", 0.12f, 0.7f,
             [=](float t) { return (tone(140.0f, t) + 0.3f * hitNoise->next()) * std::exp(-t * 30.0f); }),
        limited(make("death", 0.7f, 0.7f,
                     [](float t) { return tone(320.0f * std::exp(-t * 2.0f), t) * (1.0f - t / 0.7f); }),
                4, true),
        make("level-up", 0.6f, 0.6f, notes({523.25f, 659.25f, 783.99f, 1046.5f}, 0.15f)),
        make("coins", 0.3f, 0.5f, notes({1318.5f, 1975.5f}, 0.08f)),
        // A footfall: a dull thud of smoothed noise.
        limited(make("step", 0.09f, 0.35f,
                     filteredNoise([](float) { return 0.93f; },
                                   [](float t) { return std::min(1.0f, t * 600.0f) * std::exp(-t * 45.0f); })),
                3),
        limited(make("reload", 0.45f, 0.45f, clacks(0.3f, 900.0f, 600.0f)), 2),
        limited(make("empty", 0.05f, 0.4f, [](float t) { return tone(3200.0f, t) * std::exp(-t * 160.0f); }), 1),
        limited(make("draw", 0.3f, 0.35f,
                     filteredNoise([](float t) { return 0.6f + 0.3f * t / 0.3f; },
                                   [](float t) { return std::sin(pi * std::min(1.0f, t / 0.3f)) * (0.4f + t * 3.0f); })),
                2),
        // The blade meets the body: a short wet thump.
        make("stab", 0.15f, 0.6f,
             filteredNoise([](float) { return 0.8f; }, [](float t) { return std::exp(-t * 35.0f); })),
        // The player is hurt: a low grunt that falls.
        limited(make("hurt", 0.25f, 0.6f,
                     [](float t) {
                         float hertz = 180.0f - 120.0f * t;
                         return (tone(hertz, t) + 0.5f * tone(2.0f * hertz, t)) * std::sin(pi * t / 0.25f);
                     }),
                1),
        // The player's kill: a bright rising pair over the coins.
        limited(make("kill", 0.35f, 0.55f, notes({880.0f, 1318.5f}, 0.1f)), 2),
        limited(make("headshot", 0.16f, 0.5f, notes({1568.0f, 2093.0f}, 0.05f)), 2), // a hit on the head: a bright tick
        // A bullet passing by: a hiss rising and falling in a breath.
        limited(make("whizz", 0.22f, 0.45f,
                     filteredNoise([](float t) { return 0.35f + 0.5f * std::abs(t / 0.22f - 0.5f); },
                                   [](float t) { return std::sin(pi * t / 0.22f); })),
                2),
    };
}

} // namespace

const std::vector<std::shared_ptr<const AudioClip>>& gameClips() {
    static const std::vector<std::shared_ptr<const AudioClip>> clips = makeAll();
    return clips;
}

} // namespace engine
