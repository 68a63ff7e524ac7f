/*
 * Draws from one shared generator, so the order of calls decides each result.
 */
#include "platform/core/Random.h"

namespace engine {

int Random::range(int lower, int upper) {
    if (upper <= lower) return lower;
    // This distribution includes both ends: range(0, 3) draws 0 to 2.
    std::uniform_int_distribution<int> draw(lower, upper - 1);
    return draw(generator_);
}

float Random::range(float lower, float upper) {
    if (upper <= lower) return lower;
    std::uniform_real_distribution<float> draw(lower, upper);
    return draw(generator_);
}

} // namespace engine
