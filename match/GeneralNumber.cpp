// Writing numbers in the general format of 7 significant digits.
#include "match/GeneralNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace match {

std::string generalNumber(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", value == 0.0 ? 0.0 : value); // no "-0"
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

} // namespace match
