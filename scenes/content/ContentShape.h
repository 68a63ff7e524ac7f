// Checks of a content file's text before the TOML parser sees it, against inputs that would make the
// parser overflow its stack or take too long: a line longer than a limit, or keys, tables and lists
// nested deeper than a limit (dotted key parts and table header parts count as levels).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace scenes {

struct ContentFile;

constexpr std::size_t maxContentLineBytes = 4096;
constexpr int maxContentDepth = 16;

// At most one problem of each kind, the first, as "file:line: what is wrong".
std::vector<std::string> shapeProblems(const ContentFile& file);

} // namespace scenes
