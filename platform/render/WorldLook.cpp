/*
 * Gives surface patterns their names and looks them up again through one shared table, which also
 * supplies the joined list.
 */
#include "platform/render/WorldLook.h"

#include "platform/core/EnumNames.h"

#include <array>

namespace engine {

namespace {

// Must keep the enum's order, since a pattern's value is its index: Bricks, 3, finds "bricks".
constexpr std::array<std::string_view, surfacePatternCount> patternNames{
    "plain", "grit", "planks", "bricks", "tiles", "corrugated", "plates", "stone", "gravel"};

} // namespace

std::string_view surfacePatternName(SurfacePattern pattern) { return patternNames[std::size_t(pattern)]; }

std::optional<SurfacePattern> surfacePatternNamed(std::string_view name) {
    return enumNamed<SurfacePattern>(patternNames, name);
}

std::string surfacePatternNames() { return joinedNames(patternNames); }

} // namespace engine
