// The percentage text of the loading screens.
#include "loading/ProgressText.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace loading {

std::string wholeNumberText(float value) {
    if (!std::isfinite(value)) return {};
    double whole = std::round(double(value)); // halves away from zero
    if (whole == 0.0) return {};
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << whole;
    return text.str();
}

std::string percentText(float barScaleX) { return wholeNumberText(barScaleX * 100.0f) + "%"; }

} // namespace loading
