/*
 * Paints each surface pattern by calculation: a function per pattern gives the shade at (u, v)
 * within one repeat, and surfacePatternTexels samples it into bytes. The patterns share a lattice
 * noise for roughness and `joint` for dark gaps. The noise comes from a fixed hash, so a pattern
 * looks the same on each run. Counts of cells, boards and ridges must stay whole numbers, or the
 * repeat shows a seam.
 */
#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float pi = 3.14159265f;

float hash(int x, int y, int seed) {
    // Unsigned arithmetic may wrap without harm where signed overflow would be undefined. The
    // result runs from 0 to 1, both included.
    auto h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Flat at 0 and 1, so neighbouring noise cells meet without a crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise over a lattice of `cells` cells a repeat, wrapping so that the repeat has no seam.
float noise(float u, float v, int cells, int seed) {
    float x = u * float(cells), y = v * float(cells);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
    // Adding `cells` after the first remainder wraps negative indices as well: with 4 cells, 4
    // becomes 0 and -1 becomes 3.
    auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// The weights add up to 1, keeping the result within 0 to 1, and whole multiples of `cells` keep
// it wrapping.
float grain(float u, float v, int cells, int seed) {
    return 0.5f * noise(u, v, cells, seed) + 0.3f * noise(u, v, cells * 3, seed + 1) + 0.2f * noise(u, v, cells * 7, seed + 2);
}

// 0 on a joint's middle line, 1 away from it: a joint `width` wide, in repeats of `along`.
float joint(float along, float width) {
    float f = along - std::floor(along);
    // The shading reaches `width` to both sides of a whole number: at 3.97 with width 0.06 the
    // distance is 0.03, so t is 0.5.
    float t = std::clamp(std::min(f, 1.0f - f) / width, 0.0f, 1.0f);
    return smooth(t);
}

float planks(float u, float v) {
    float board = std::floor(v * 4.0f);
    float tone = 0.82f + 0.3f * hash(int(board), 7, 3);
    // The board's number is part of the seed, so each of the four boards gets its own grain.
    float lines = noise(u, v, 4, int(board) + 11) * 0.4f + noise(u * 1.0f, v, 64, 5) * 0.6f;
    return tone * (0.86f + 0.2f * lines) * (0.5f + 0.5f * joint(v * 4.0f, 0.06f));
}

// Courses of blocks, every other one shifted by half a block.
float courses(float u, float v, int rows, int blocksARow, float tone, float toneSpread, float mortar, float rough) {
    float row = std::floor(v * float(rows));
    float along = u * float(blocksARow) + 0.5f * float(int(row) % 2);
    // The remainder gives a block cut by the seam one shade on both sides: with 2 blocks in a
    // shifted row, u 0.9 and u 0.1 both fall in block 0. `rows` must be even for the shift to
    // match across the seam.
    int block = int(std::floor(along)) % blocksARow;
    float shade = tone + toneSpread * hash(block, int(row), 9);
    float surface = 1.0f - rough * 0.5f + rough * grain(u, v, 8, 13);
    // Blocks here are twice as wide as tall, so halving the upright joint's share makes both
    // joints equally thick.
    return shade * surface * (0.45f + 0.55f * joint(v * float(rows), mortar) * joint(along, mortar * 0.5f));
}

float tiles(float u, float v) {
    float tone = 0.88f + 0.2f * hash(int(std::floor(u * 2.0f)), int(std::floor(v * 2.0f)), 17);
    return tone * (0.6f + 0.4f * joint(u * 2.0f, 0.03f) * joint(v * 2.0f, 0.03f)) * (0.94f + 0.12f * grain(u, v, 8, 19));
}

float corrugated(float u, float v) {
    float ridge = 0.78f + 0.22f * std::sin(u * 2.0f * pi * 6.0f);
    // Rust starts where the grain passes 0.55 and is full at 0.85.
    float rust = std::clamp((grain(u, v, 3, 23) - 0.55f) / 0.3f, 0.0f, 1.0f);
    return ridge * (1.0f - 0.25f * rust) * (0.95f + 0.1f * noise(u, v, 20, 29));
}

float plates(float u, float v) {
    float seam = joint(u, 0.03f) * joint(v, 0.03f);
    // Folding both coordinates to the nearest edge lets one distance test place a bolt in all four
    // corners.
    float cu = std::min(u, 1.0f - u), cv = std::min(v, 1.0f - v);
    float bolt = std::hypot(cu - 0.07f, cv - 0.07f) < 0.035f ? 0.6f : 1.0f;
    float stain = 0.84f + 0.32f * grain(u, v, 5, 31); // weather marks over each plate
    return (0.5f + 0.5f * seam) * bolt * stain;
}

float gravel(float u, float v) {
    float speck = noise(u, v, 22, 37);
    return 0.78f + 0.3f * grain(u, v, 4, 41) + (speck > 0.72f ? 0.18f : 0.0f) - (speck < 0.2f ? 0.18f : 0.0f);
}

float shadeAt(SurfacePattern pattern, float u, float v) {
    switch (pattern) {
    case SurfacePattern::Plain: return 1.0f;
    case SurfacePattern::Grit: return 0.86f + 0.28f * grain(u, v, 6, 43);
    case SurfacePattern::Planks: return planks(u, v);
    case SurfacePattern::Bricks: return courses(u, v, 4, 2, 0.8f, 0.3f, 0.07f, 0.16f);
    case SurfacePattern::Tiles: return tiles(u, v);
    case SurfacePattern::Corrugated: return corrugated(u, v);
    case SurfacePattern::Plates: return plates(u, v);
    // At its brightest this is 1.14 * 1.2 = 1.368, still below the 1 / 0.7 (about 1.43) at which a
    // texel saturates.
    case SurfacePattern::Stone: return courses(u, v, 2, 1, 0.72f, 0.42f, 0.05f, 0.4f);
    case SurfacePattern::Gravel: return gravel(u, v);
    }
    return 1.0f;
}

} // namespace

std::vector<std::uint8_t> surfacePatternTexels(SurfacePattern pattern, int size) {
    std::vector<std::uint8_t> texels(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres, so u and v stay strictly between 0 and 1.
            float shade = shadeAt(pattern, (float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            // A shade of 1.4 becomes 0.98 and is stored as 250; clamping stops a brighter one from
            // wrapping round to dark.
            texels[std::size_t(y * size + x)] = std::uint8_t(std::lround(std::clamp(shade * shadeScale, 0.0f, 1.0f) * 255.0f));
        }
    return texels;
}

} // namespace engine
