/*
 * Rewrites text byte by byte with control characters escaped, and prints numbers by trying ever
 * more digits until the text reads back as the same value.
 */
#include "platform/core/PrintableText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

std::string hex(const char* form, unsigned value) {
    char written[8];
    std::snprintf(written, sizeof written, form, value);
    return written;
}

// The fewest significant digits that read back as `number` of type T.
template <class T>
std::string shortest(T number) {
    char written[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(written, sizeof written, "%.*g", digits, double(number));
        // max_digits10 (17 for a double, 9 for a float) is always enough to read back. Infinities
        // and NaN return at once; NaN would never compare equal.
        if (digits >= std::numeric_limits<T>::max_digits10 || !std::isfinite(number) ||
            T(std::strtod(written, nullptr)) == number)
            return written;
    }
}

} // namespace

std::string printableNumber(double number) { return shortest(number); }

std::string printableNumber(float number) { return shortest(number); }

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte == '\t') out += "\\t";
        else if (byte < 0x20 || byte == 0x7f) out += hex("\\x%02x", byte);
        else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            out += hex("\\u%04x", static_cast<unsigned char>(text[++i]));
        else out += text[i];
    }
    return out;
}

} // namespace engine
