// The content files as they were when the executable was built; CMake writes their bytes into a
// generated source, so the game runs without a content folder beside it.
#pragma once

#include <string_view>

namespace scenes {

std::string_view embeddedItemsToml();
std::string_view embeddedRoomsToml();
std::string_view embeddedStringsToml();

} // namespace scenes
