// Numbers shown to the player in the general format: at most 7 significant digits, no trailing
// zeros, scientific notation only for very large or very small values, and the culture's decimal
// separator ("37.5" under an English culture, "37,5" under a German one).
#pragma once

#include <string>

namespace match {

std::string generalNumber(double value, char decimalSeparator = '.');

} // namespace match
