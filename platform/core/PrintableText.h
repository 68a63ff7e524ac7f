// Text from outside (a content file's value, a key, a file name) made safe to print in a message:
// control characters are written as escapes, so a terminal escape cannot act on the terminal and
// a newline cannot forge a second "file:line" line.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Bytes 0x00-0x1f and 0x7f, and the C1 controls U+0080-U+009F, as \n, \r, \t or \xHH / \u00HH;
// a backslash stays a backslash. Everything else, other UTF-8 included, is kept.
std::string printable(std::string_view text);

// A number as short as it can be written and still read back as the same value: 0.1, 1e+308, 12;
// never the hundreds of digits of a fixed-point form. Infinities and NaN read inf, -inf and nan.
std::string printableNumber(double number);
std::string printableNumber(float number); // the shortest that reads back as this float

} // namespace engine
