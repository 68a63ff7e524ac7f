#include "platform/render/WorldLook.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, surfacePatternCount> patternNames{
    "plain", "grit", "planks", "bricks", "tiles", "corrugated", "plates", "stone", "gravel"};

} // namespace

std::string_view surfacePatternName(SurfacePattern pattern) { return patternNames[std::size_t(pattern)]; }

std::optional<SurfacePattern> surfacePatternNamed(std::string_view name) {
    for (std::size_t i = 0; i < patternNames.size(); ++i)
        if (patternNames[i] == name) return SurfacePattern(i);
    return std::nullopt;
}

std::string surfacePatternNames() {
    std::string names;
    for (std::string_view name : patternNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace engine
