// The surface patterns as pictures of one repeat each, made at start by code: boards, bricks,
// tiles, ridged sheet, plates, stones and gravel over noise. Each texel is how light or dark the
// pattern makes the surface there, times `shadeScale` so that it fits a byte; the picture repeats
// without a seam, so a face tiles it by its world position.
#pragma once

#include "platform/render/WorldLook.h"

#include <cstdint>
#include <vector>

namespace engine {

constexpr int surfaceTextureSize = 128; // texels along each side of one repeat
constexpr float shadeScale = 0.7f;      // a texel holds shade x 0.7: the brightest pattern reaches 1.4

// size x size bytes, row by row from v = 0.
std::vector<std::uint8_t> surfacePatternTexels(SurfacePattern pattern, int size = surfaceTextureSize);

} // namespace engine
