// What one view draws, gathered by whoever knows the scene: lit shapes at world transforms, lines
// (tracers) and round sprites that face the camera (flashes, marks). The renderer draws it as it is.
#pragma once

#include "platform/render/MeshShape.h"
#include "platform/render/WorldLook.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {

struct MeshDraw {
    MeshShape shape;
    glm::mat4 model; // the unit shape to world space
    glm::vec4 colour;
    bool castsShadow = true; // false for what only takes shadows, as the floor
    bool coarse = false;     // always cut coarsely, however near: a figure's few-sided parts
    SurfacePattern pattern = SurfacePattern::Plain;
    float patternScale = 1.0f; // metres a repeat of the pattern
};

struct LineDraw {
    glm::vec3 from, to;
    glm::vec4 colour;
    float width; // world units
};

struct SpriteDraw {
    glm::vec3 centre;
    glm::vec4 colour;
    float radius; // world units
};

struct DrawList {
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<SpriteDraw> sprites;
    std::optional<WorldLook> look; // a sky, a sun and haze; without one the shapes stand on the cleared colour
    void clear() {
        meshes.clear();
        lines.clear();
        sprites.clear();
        look.reset();
    }
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // pixels, from the bottom-left corner
    unsigned framebuffer = 0;                 // what is drawn into: 0 the window, else an off-screen picture
};

// Where a view looks from: world to eye space, eye to clip space, and the eye's world position.
struct ViewSetup {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
};

} // namespace engine
