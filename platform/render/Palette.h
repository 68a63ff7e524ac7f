// The named colours that content may give a mesh ("olive", "navy", ...), so a designer writes a
// word that the game checks at start instead of a number nobody can read.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<glm::vec4> paletteColour(std::string_view name); // opaque, components 0..1
std::string paletteNames();                                     // "black, blue, ..." for a message

} // namespace engine
