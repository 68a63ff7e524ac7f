// The loading screen's percentage text: the bar's x scale times 100 as a whole number with no
// leading zeros and nothing at all for zero (the numeric pattern "####"), followed by "%".
#pragma once

#include <string>

namespace loading {

// The pattern "####": the nearest whole number, halves rounded away from zero (0.5 reads "1",
// 89.5 reads "90"); zero, and anything that is no finite number, reads as the empty string.
std::string wholeNumberText(float value);

// "45%" for a bar scaled to 0.45, "%" for an empty bar. The product is taken in single precision,
// the bar's own, so a scale of 0.005 is exactly half a percent and reads "1%".
std::string percentText(float barScaleX);

} // namespace loading
