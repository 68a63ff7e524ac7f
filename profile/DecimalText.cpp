// Reading the profile's numbers held as text.
#include "profile/DecimalText.h"

#include <charconv>
#include <system_error>

namespace profile {

std::optional<int> parseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace profile
