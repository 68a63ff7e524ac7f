// What the driver reads from a command line's text before and beside parsing it: how deeply it
// nests (a line nested past a limit is refused before it is parsed into a tree, since writing such
// a tree back recurses once a level), and the exact text of a top-level field, so that an "id" comes
// back as it was sent even where a number does not fit a double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

constexpr int maxCommandDepth = 64; // arrays and objects inside one another, the command itself included

// The deepest nesting of brackets outside strings; stops counting once past `limit`.
int nestingDepth(std::string_view line, int limit = maxCommandDepth);

// The text of the value of `key` in the JSON object `line` (well formed), without the blanks around
// it; the last one when the key is given twice, as the parser keeps it. None when absent.
std::optional<std::string_view> topLevelFieldText(std::string_view line, std::string_view key);

// A number in JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text);

// The line with 0 in place of its top-level "id" when that is a number: the parser refuses a number
// beyond a double's range (1E400), and with it the whole line, though the id is only echoed as
// written. None when the line has no such id.
std::optional<std::string> withNumberIdAsZero(std::string_view line);

} // namespace app
