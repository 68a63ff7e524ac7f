// Draws draw lists with OpenGL 3.3 core (or ES 3.0) through libepoxy, into the context that is
// current when it is made: a shadow pass from the light, the lit shapes, then the lines and
// sprites blended over them. It makes no window and no context of its own.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Shaders.h"

#include <array>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0; // pixels, from the bottom-left corner
};

class Renderer {
public:
    // Builds the programs, the shapes and the shadow map; throws RenderError when the context is
    // older than OpenGL 3.3 or ES 3.0, or a shader does not build.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static std::string contextDescription(); // version and renderer, for messages

    // Clears the whole target (width x height pixels) to a colour.
    void clear(int width, int height, const glm::vec4& colour);
    // Draws the list as seen from the view into the viewport, after clearing the viewport's depth.
    void draw(const DrawList& list, const ViewSetup& setup, const Viewport& viewport);

    glm::vec3 towardsLight{0.45f, 0.85f, 0.3f}; // normalised when drawn
    float ambient = 0.42f;

private:
    struct Program {
        unsigned id = 0;
        int model = -1, normalMatrix = -1, viewProjection = -1, lightViewProjection = -1, colour = -1,
            towardsLight = -1, ambient = -1, shadowMap = -1;
    };
    struct Shape {
        unsigned vertexArray = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    Program build(const char* vertex, const char* fragment);
    void uploadShapes();
    void makeShadowMap();
    glm::mat4 lightViewProjection(const DrawList& list) const;
    void shadowPass(const DrawList& list, const glm::mat4& light);
    void litPass(const DrawList& list, const ViewSetup& setup, const glm::mat4& light);
    void spritePass(const DrawList& list, const ViewSetup& setup);

    shaders::Dialect dialect_ = shaders::Dialect::Core330;
    Program lit_, depth_, sprite_;
    std::array<Shape, meshShapeCount> shapes_{};
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
    static constexpr int shadowSize = 1024;
    unsigned spriteArray_ = 0, spriteBuffer_ = 0;
    std::vector<float> spriteVertices_;
    std::vector<std::pair<float, std::size_t>> order_; // the lit pass's drawing order: distance, index
};

} // namespace engine
