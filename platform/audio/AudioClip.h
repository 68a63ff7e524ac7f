// A sound as mono samples at a sample rate: what an audio source plays and the mixer adds up.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // -1 to 1
    // At most this many plays of the clip sound at once; a further play takes the oldest of them, so
    // a burst of steps or shots stays a few clean voices instead of one loud smear.
    int voiceLimit = 4;
    bool ducksMusic = false; // one of the fight's loudest: the music steps back while it sounds

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

} // namespace engine
