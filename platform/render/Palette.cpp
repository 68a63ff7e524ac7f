/*
 * Looks colour words up in a fixed table of packed numbers, red in the highest byte and blue in
 * the lowest, and joins the table's words into one text for messages.
 */
#include "platform/render/Palette.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The count must match the rows: a larger one would compile and leave spare entries with an empty
// name.
constexpr std::array<std::pair<std::string_view, unsigned>, 36> palette{{
    {"black", 0x1c1c1e}, {"charcoal", 0x3a3d42}, {"grey", 0x7d8288},     {"silver", 0xc4c8cc},
    {"white", 0xf2f2f0}, {"red", 0xc8322d},      {"crimson", 0x8e1b24},  {"orange", 0xe07a26},
    {"gold", 0xd9ad3b},  {"yellow", 0xe8d44d},   {"olive", 0x6b7035},    {"green", 0x3e8e41},
    {"forest", 0x2a5230}, {"lime", 0x9ccc48},    {"teal", 0x2b8a85},     {"cyan", 0x4cc4d9},
    {"sky", 0x7fb4e6},   {"blue", 0x3560c0},     {"navy", 0x1f2c5c},     {"purple", 0x6e3fa3},
    {"violet", 0xa070d0}, {"pink", 0xe58fb4},    {"brown", 0x6b4428},    {"tan", 0xc29a6b},
    {"sand", 0xd8c08e},  {"khaki", 0x9f9461},    {"camo", 0x55603e},     {"pale", 0xf1d2b6},
    {"fair", 0xe3b592},  {"tanned", 0xc08a62},   {"bronze", 0x9a6642},   {"dark", 0x6a4530},
    {"ebony", 0x45291c}, {"ginger", 0xb35a2a},   {"blond", 0xe0c27a},    {"steel", 0x59636e},
}};

} // namespace

// The match is exact, capitals included. "red" is 0xc8322d, so its bytes 200, 50 and 45 become
// about 0.78, 0.20 and 0.18.
std::optional<glm::vec4> paletteColour(std::string_view name) {
    for (const auto& [known, rgb] : palette)
        if (known == name)
            return glm::vec4(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                             float(rgb & 0xff) / 255.0f, 1.0f);
    // An unknown word gives no colour, so the caller decides what to do.
    return std::nullopt;
}

std::string paletteNames() {
    std::string names;
    for (const auto& [known, rgb] : palette) names += (names.empty() ? "" : ", ") + std::string(known);
    return names;
}

} // namespace engine
