// The result of a native ad operation (its integer is also the code the native side reports),
// the channel the native side reports, and the callback that receives ad results.
#pragma once

#include <cstdint>
#include <functional>

namespace Kelp {

enum class AdState : std::int32_t { ERROR = 0, SUCC = 1, SHOW = 2, CLOSE = 3, CLICK = 4 };

enum class Channel : std::int32_t { NO = 0, MI = 1, OPPO = 2 };

// May be empty: no callback.
using AdCallback = std::function<void(AdState)>;

} // namespace Kelp
