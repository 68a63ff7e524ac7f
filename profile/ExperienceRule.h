// The experience rule: leaving level L takes L x 500 + 500 experience (1000 at level 1).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace profile {

// Saturates instead of overflowing when a stored level is absurdly large.
constexpr int experienceToLeaveLevel(int level) {
    std::int64_t needed = std::int64_t(level) * 500 + 500;
    return int(std::clamp<std::int64_t>(needed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace profile
