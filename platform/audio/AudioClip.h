// A sound as mono samples at a sample rate: what an audio source plays and the mixer adds up.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // -1 to 1

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

} // namespace engine
