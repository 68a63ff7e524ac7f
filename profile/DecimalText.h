// Numbers held as text in the profile (coinString, the equipped weapon indexes) are plain decimal
// integers: an optional minus sign and digits, nothing else, within 32 bits.
#pragma once

#include <optional>
#include <string_view>

namespace profile {

std::optional<int> parseDecimal(std::string_view text); // empty when the text is no such number

} // namespace profile
