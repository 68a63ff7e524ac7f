// Coin arithmetic for every writer of "COINS": sums and differences stop at the 32-bit limits
// instead of wrapping (a balance can be edited by hand, and coin packs add 100,000 at a time), and
// the profile's coinString is read only when it is a plain decimal integer.
#pragma once

#include "profile/DecimalText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace profile::coins {

constexpr int clamped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// balance + amount, held at the nearest 32-bit limit.
constexpr int add(int balance, int amount) { return clamped(std::int64_t(balance) + amount); }

// balance - amount, held at the nearest 32-bit limit.
constexpr int subtract(int balance, int amount) { return clamped(std::int64_t(balance) - amount); }

// The balance written in coinString; empty when the text is no plain decimal integer within 32 bits
// ("", " 5", "+5", "5x", "1e3" and "99999999999" are all refused).
inline std::optional<int> parse(std::string_view coinString) { return parseDecimal(coinString); }

} // namespace profile::coins
