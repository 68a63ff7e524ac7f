// The game's one seedable random generator, so that a run with a seed replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
    void seed(std::uint64_t seed) { generator_.seed(seed); }

    // Uniform from lower up to but not including upper; the lower bound when upper is not above it.
    int range(int lower, int upper);
    // Uniform from lower to upper, both included.
    float range(float lower, float upper);

private:
    std::mt19937_64 generator_;
};

} // namespace engine
