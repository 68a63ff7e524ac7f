// Draws draw lists with OpenGL 3.3 core (or ES 3.0) through libepoxy, into the context that is
// current when it is made: a shadow pass from the light, the lit shapes, then the lines and
// sprites blended over them. The shapes of one kind go to the driver as one call a pass, their
// vertices placed in the world, nearest first; the lines and sprites as one call. It makes no window and no context of its own.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Shaders.h"

#include <glm/mat3x3.hpp>

#include <array>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A linked program of the two shaders' sources; throws RenderError with the driver's log when one
// does not build or they do not link.
unsigned linkProgram(const std::string& vertex, const std::string& fragment);
// Writes `bytes` from `data` over the buffer bound at `target` (a GLenum). It grows by doubling and
// is otherwise written over, so that the driver does not make a new one every frame.
void uploadBuffer(unsigned target, unsigned buffer, long& capacity, const void* data, std::size_t bytes);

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
    // The same at `scale` of the viewport's pixels each way: into an off-screen picture first, then
    // stretched over the viewport, blended by its cover (where nothing was drawn, what the viewport
    // showed stays; a list with a look covers all of it with its sky, so its picture is laid over
    // unblended). A scale of 1 draws straight into the viewport.
    void drawScaled(const DrawList& list, const ViewSetup& setup, const Viewport& viewport, float scale);

    // The light of a list that brings no look of its own.
    glm::vec3 towardsLight{0.45f, 0.85f, 0.3f}; // normalised when drawn
    float ambient = 0.42f;

private:
    struct Program {
        unsigned id = 0;
        int viewProjection = -1, lightViewProjection = -1, towardsLight = -1, ambient = -1, shadowMap = -1;
        int lightColour = -1, round = -1, depthToDistance = -1, haze = -1, hazeRange = -1;
        int patterns = -1;
    };
    // A vertex of the lit pass, placed in the world.
    struct LitVertex {
        glm::vec3 position;
        glm::vec3 normal; // not of unit length: the shader normalises it
        glm::vec4 colour;
        glm::vec2 surface; // the pattern's number and the metres of one repeat
    };
    // A pass's vertices of one frame and their indices, in buffers that grow as needed.
    struct Stream {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        long vertexCapacity = 0, indexCapacity = 0; // bytes
    };
    // A batch's indices in its pass's index buffer.
    struct Run {
        int first = 0, count = 0;
    };
    // The lit pass's order: by batch (the see-through batches after all of the opaque ones), what
    // only takes shadows (the floor) last, then nearest first.
    struct DrawOrder {
        int batch;
        bool receiverOnly;
        float distance;
        std::size_t index;
        bool operator<(const DrawOrder& other) const {
            if (batch != other.batch) return batch < other.batch;
            if (receiverOnly != other.receiverOnly) return !receiverOnly;
            return distance < other.distance;
        }
    };
    static constexpr int litBatchCount = meshShapeCount * meshDetailCount;

    Program build(const char* vertex, const char* fragment, const char* defines = "");
    void uploadShapes();
    void makeStream(Stream& stream, bool lit);
    void makeShadowMap();
    void makePatterns();
    void placeShapes(const DrawList& list, const ViewSetup& setup, const Viewport& viewport);
    void placeLit(const DrawList& list);
    void placeCasters();
    static void fillStream(Stream& stream, const void* vertices, std::size_t bytes,
                           const std::vector<std::uint32_t>& indices);
    static void drawRun(const Run& run);
    WorldLook lookOf(const DrawList& list) const;
    glm::mat4 lightViewProjection(const DrawList& list, const glm::vec3& towards) const;
    void shadowPass(const glm::mat4& light, unsigned target);
    using SpriteCorner = std::function<void(const glm::vec3&, const glm::vec4&, float, float, float)>;
    void clearToSky(const WorldLook& look);
    void addSky(const WorldLook& look, const ViewSetup& setup, const SpriteCorner& corner);
    void litPass(const ViewSetup& setup, const glm::mat4& light, const WorldLook& look, bool hazy);
    void useLit(const Program& program, const ViewSetup& setup, const glm::mat4& light, const WorldLook& look, bool hazy);
    void spritePass(const DrawList& list, const ViewSetup& setup);
    bool sizeScaledPicture(int width, int height);

    shaders::Dialect dialect_ = shaders::Dialect::Core330;
    Program lit_, seeThrough_, depth_, sprite_; // seeThrough_: the lit program that can leave pixels out
    std::array<MeshData, litBatchCount> shapes_{}; // by shape, then detail
    Stream litStream_, shadowStream_;
    std::array<Run, 2 * litBatchCount> litRuns_{}; // in the shapes' order, then again for the see-through ones
    std::array<Run, meshShapeCount> shadowRuns_{};   // coarse shapes
    std::vector<LitVertex> litVertices_;
    std::vector<glm::vec3> shadowVertices_;
    std::vector<std::uint32_t> litIndices_, shadowIndices_;
    unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0, patternTexture_ = 0;
    static constexpr int shadowSize = 1024;
    unsigned spriteArray_ = 0, spriteBuffer_ = 0;
    std::vector<float> spriteVertices_;
    std::vector<DrawOrder> order_;
    std::array<std::vector<glm::mat4>, meshShapeCount> casters_; // by shape
    Program stretch_;
    unsigned stretchArray_ = 0;
    unsigned scaledFramebuffer_ = 0, scaledPicture_ = 0, scaledDepth_ = 0;
    int scaledWidth_ = 0, scaledHeight_ = 0;
    bool scaledUsable_ = false;
};

} // namespace engine
