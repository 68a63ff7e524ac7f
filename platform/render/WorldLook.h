// How a place looks around its shapes: the sky, the sun and its share of the light, the haze that
// fades what is far, and the procedural patterns a shape's surface may carry (boards, bricks,
// corrugated sheet ...), worked out on the graphics card from the surface's world position.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SurfacePattern { Plain, Grit, Planks, Bricks, Tiles, Corrugated, Plates, Stone, Gravel };
constexpr int surfacePatternCount = 9;

std::string_view surfacePatternName(SurfacePattern pattern);
std::optional<SurfacePattern> surfacePatternNamed(std::string_view name); // "planks", "bricks", ...
std::string surfacePatternNames();                                           // for a message

// What a surface is made of: its base colour and the pattern over it, `scale` metres a repeat.
struct Surface {
    glm::vec4 colour{0.6f, 0.6f, 0.6f, 1.0f};
    SurfacePattern pattern = SurfacePattern::Plain;
    float scale = 1.0f;
};

struct WorldLook {
    glm::vec3 zenith{0.32f, 0.5f, 0.78f};  // the sky overhead
    glm::vec3 horizon{0.72f, 0.8f, 0.88f}; // the sky at the horizon, and the haze
    glm::vec3 towardsSun{0.45f, 0.85f, 0.3f};
    glm::vec3 sunColour{1.0f, 0.97f, 0.9f}; // the light's colour, and the sun's disc in the sky
    float ambient = 0.42f;                  // the share of light that reaches faces turned away
    float hazeFrom = 30.0f;                 // metres from the eye where the haze starts
    float hazeTo = 140.0f;                  // metres where it hides everything but a trace
};

} // namespace engine
