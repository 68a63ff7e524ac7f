/*
 * Draws a list of shapes, lines and sprites through OpenGL, with one shadow map, an optional sky
 * and an optional smaller off-screen picture that is stretched over the viewport. For each draw
 * the shapes are culled, sorted and placed in world space on the processor, then uploaded as two
 * streams, one for the shadow pass and one for the lit pass. The passes share the shadow texture
 * and the run tables, so their order matters: place, shadow, lit, then sky and sprites against the
 * finished depth. The constructor builds the programs and buffers that these steps use, and a
 * current context is needed from there to the destructor.
 */
#include "platform/render/Renderer.h"

#include "platform/render/GlApi.h"
#include "platform/render/SurfaceTextures.h"
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The caller owns the shader returned. On failure the log is read before the shader is deleted,
// since it goes with it, and at most 2047 characters of it reach the RenderError.
unsigned compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw RenderError(std::string("a shader did not build: ") + log);
}

// The corner writer and the attribute offsets in the constructor both follow this layout, so the
// three change together. The last three floats are u, v and a flag that is 1 for a disc and 0 for
// a line or the sky's band.
constexpr int spriteFloats = 10; // position 3, colour 4, shape 3

constexpr float coarsePixels = 8.0f; // a round shape less than this radius on the screen is cut coarsely

// Half the diagonal of the unit cube placed by the model matrix: a sphere about its centre holds it.
float boundingRadius(const glm::mat4& model) {
    // The matrix's first three columns are the placed cube's edges. With edges at right angles the
    // diagonal is the root of their squared lengths: edges of 3, 4 and 12 give 13, so a radius of
    // 6.5.
    glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    return 0.5f * std::sqrt(glm::dot(x, x) + glm::dot(y, y) + glm::dot(z, z));
}

// The radius of a shape's round side (about its up axis), which its cuts show along.
float roundRadius(const glm::mat4& model) {
    // A shape squashed to an oval is judged by its wider side, so it is cut coarsely only when
    // that side is small as well.
    return 0.5f * std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
}

// The six planes of a view's clip volume, facing in.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& viewProjection) {
        // A point is inside the clip volume when each of its clip x, y and z lies between -w and
        // w. Each such test is a sum or difference of two matrix rows, which is a plane in world
        // space. glm stores columns, so a row is gathered across the four of them.
        glm::vec4 rows[4];
        for (int row = 0; row < 4; ++row)
            rows[row] = {viewProjection[0][row], viewProjection[1][row], viewProjection[2][row],
                         viewProjection[3][row]};
        for (int axis = 0; axis < 3; ++axis) {
            planes_[std::size_t(axis * 2)] = rows[3] + rows[axis];
            planes_[std::size_t(axis * 2 + 1)] = rows[3] - rows[axis];
        }
        // With normals of unit length, a plane's value at a point is a distance in world units,
        // which mayHold compares with a radius.
        for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
    }
    // False when the sphere lies wholly outside one of the planes.
    bool mayHold(const glm::vec3& centre, float radius) const {
        // The answer errs towards true: a sphere beyond a corner of the volume may be outside it
        // without lying wholly behind any single plane. Such a shape is placed and costs a little,
        // but nothing visible is dropped.
        for (const glm::vec4& plane : planes_)
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

// Whether a caster's shadow can fall into the view: the sphere that holds the caster and its
// shadow down to the ground (height 0) along the light.
bool shadowMayShow(const ViewVolume& volume, const glm::vec3& centre, float radius, const glm::vec3& towardsLight) {
    // The way down to the ground is the sphere's top divided by the light's steepness, whose floor
    // of 0.1 keeps a low sun's shadow finite. A centre 2 high, radius 1 and a steepness of 0.5
    // give a reach of 6: the test sphere moves 3 along the light and grows to radius 4. The
    // direction must have unit length.
    float reach = (std::max(centre.y, 0.0f) + radius) / std::max(towardsLight.y, 0.1f);
    return volume.mayHold(centre - towardsLight * (reach * 0.5f), radius + reach * 0.5f);
}

void floatAttribute(GLuint location, int floats, GLsizei stride, std::size_t offset) {
    // The pointer call records whichever array buffer is bound at that moment into the bound
    // vertex array, so both must be bound before this is called.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

} // namespace

// The capacity belongs to the caller and must stay with its buffer. With no bytes nothing is bound
// or written and the old contents remain, which does no harm while the runs drawn from them have a
// count of zero. Otherwise the buffer is left bound.
void uploadBuffer(unsigned target, unsigned buffer, long& capacity, const void* data, std::size_t bytes) {
    if (bytes == 0) return;
    glBindBuffer(target, buffer);
    if (GLsizeiptr(bytes) > capacity) {
        // Growing at least twofold keeps a slowly growing scene from reallocating every frame:
        // 1200 bytes into a capacity of 1000 makes it 2000. The new storage starts without the old
        // contents, which is fine because the data is written from offset 0 just below.
        capacity = std::max<long>(long(bytes), capacity * 2);
        glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

std::string Renderer::contextDescription() {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("unknown");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

Renderer::Renderer() {
    bool desktop = glIsDesktop();
    int version = glVersion();
    if ((desktop && version < 33) || (!desktop && version < 30))
        throw RenderError("OpenGL 3.3 (or ES 3.0) is needed, the context offers " + contextDescription());
    // The dialect has to be set before the first build, which puts the matching version in front
    // of each source.
    dialect_ = desktop ? shaders::Dialect::Core330 : shaders::Dialect::Es300;
    lit_ = build(shaders::litVertex, shaders::litFragment);
    seeThrough_ = build(shaders::litVertex, shaders::litFragment, "#define SEE_THROUGH\n");
    makePatterns();
    depth_ = build(shaders::depthVertex, shaders::depthFragment);
    sprite_ = build(shaders::spriteVertex, shaders::spriteFragment);
    stretch_ = build(shaders::stretchVertex, shaders::stretchFragment);
    // This vertex array stays without attributes. The core profile refuses to draw with none
    // bound, even when the vertex shader reads no buffer.
    glGenVertexArrays(1, &stretchArray_);
    uploadShapes();
    makeShadowMap();
    glGenVertexArrays(1, &spriteArray_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteArray_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    // Ten floats make a stride of 40 bytes, with the colour starting at byte 12 and the shape at
    // byte 28.
    const GLsizei stride = spriteFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (Stream* stream : {&litStream_, &shadowStream_}) {
        glDeleteVertexArrays(1, &stream->vertexArray);
        glDeleteBuffers(1, &stream->vertexBuffer);
        glDeleteBuffers(1, &stream->indexBuffer);
    }
    glDeleteVertexArrays(1, &spriteArray_);
    glDeleteBuffers(1, &spriteBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteVertexArrays(1, &stretchArray_);
    // The framebuffer, picture and depth buffer of the scaled drawing are made together on first
    // use, so one test covers the three.
    if (scaledFramebuffer_) {
        glDeleteFramebuffers(1, &scaledFramebuffer_);
        glDeleteTextures(1, &scaledPicture_);
        glDeleteRenderbuffers(1, &scaledDepth_);
    }
    glDeleteTextures(1, &patternTexture_);
    for (const Program* program : {&lit_, &seeThrough_, &depth_, &sprite_, &stretch_}) glDeleteProgram(program->id);
}

// Returns a program the caller must delete, or throws RenderError. The vertex shader already
// exists when the fragment shader is compiled, so it is released by hand if that throws.
unsigned linkProgram(const std::string& vertex, const std::string& fragment) {
    GLuint vertexShader = compile(GL_VERTEX_SHADER, vertex);
    GLuint fragmentShader = 0;
    try {
        fragmentShader = compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        glDeleteShader(vertexShader);
        throw;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertexShader);
    glAttachShader(id, fragmentShader);
    glLinkProgram(id);
    // Deleting an attached shader only marks it: it lives on until the program that holds it is
    // deleted, so this is right whether or not the link succeeded.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return id;
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    glDeleteProgram(id);
    throw RenderError(std::string("a shader program did not link: ") + log);
}

Renderer::Program Renderer::build(const char* vertex, const char* fragment, const char* defines) {
    Program program;
    program.id = linkProgram(shaders::withVersion(dialect_, vertex, defines), shaders::withVersion(dialect_, fragment, defines));
    // A uniform that a program lacks gets location -1, and OpenGL ignores a value set there. One
    // Program structure can therefore serve shaders with quite different uniforms.
    auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
    program.viewProjection = at("viewProjection");
    program.lightViewProjection = at("lightViewProjection");
    program.towardsLight = at("towardsLight");
    program.ambient = at("ambient");
    program.shadowMap = at("shadowMap");
    program.lightColour = at("lightColour");
    program.round = at("round");
    program.depthToDistance = at("depthToDistance");
    program.haze = at("haze");
    program.hazeRange = at("hazeRange");
    program.patterns = at("patterns");
    return program;
}

void Renderer::uploadShapes() {
    // A batch number is the shape times meshDetailCount plus the detail, so 5 is the coarse
    // cylinder (5 / 2 = 2, 5 % 2 = 1). placeShapes and placeCasters work out the same number, so
    // the enums' order matters here.
    for (int i = 0; i < litBatchCount; ++i)
        shapes_[std::size_t(i)] = buildMeshShape(MeshShape(i / meshDetailCount), MeshDetail(i % meshDetailCount));
    makeStream(litStream_, true);
    makeStream(shadowStream_, false);
}

// A vertex array over a stream's buffers: for the lit pass the position at location 0, the normal
// at 1, the colour at 2 and the surface at 3; for the shadow pass the position alone.
void Renderer::makeStream(Stream& stream, bool lit) {
    glGenVertexArrays(1, &stream.vertexArray);
    glGenBuffers(1, &stream.vertexBuffer);
    glGenBuffers(1, &stream.indexBuffer);
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer);
    // The vertex array remembers its index buffer, which is why that one is never unbound while
    // the array is bound. The vertex buffer is remembered by the attribute pointers instead, so it
    // can be unbound at the end.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer);
    if (lit) {
        const auto stride = GLsizei(sizeof(LitVertex));
        floatAttribute(0, 3, stride, offsetof(LitVertex, position));
        floatAttribute(1, 3, stride, offsetof(LitVertex, normal));
        floatAttribute(2, 4, stride, offsetof(LitVertex, colour));
        floatAttribute(3, 2, stride, offsetof(LitVertex, surface));
    } else {
        floatAttribute(0, 3, GLsizei(sizeof(glm::vec3)), 0);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The surface patterns, one layer each (layer 0, plain, is never looked up), repeating, with
// mipmaps so that a far wall's bricks blend instead of shimmering.
void Renderer::makePatterns() {
    glGenTextures(1, &patternTexture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
    const int size = surfaceTextureSize;
    // The texels are one byte each, and the default alignment of four would misread rows whose
    // length is not a multiple of four. The setting stays in force after this method.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, size, size, surfacePatternCount, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < surfacePatternCount; ++layer) {
        std::vector<std::uint8_t> texels = surfacePatternTexels(SurfacePattern(layer), size);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, size, size, 1, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    }
    // The smaller levels are worked out from level 0, so this has to follow the upload of every
    // layer.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void Renderer::makeShadowMap() {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A look-up then compares a given depth with the stored one and yields how much of it passes,
    // so the shader must use a shadow sampler. ES 3.0 also needs this mode for linear filtering of
    // a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has a depth attachment and no colour. On desktop 3.3, a draw or read buffer
    // naming an absent attachment would make it incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw RenderError("the shadow map cannot be drawn into on " + contextDescription());
}

void Renderer::clear(int width, int height, const glm::vec4& colour) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor test limits a clear, while the viewport does not, so it must be off to reach the
    // whole window. Depth writing must be on for the depth part, which spritePass sees to by
    // turning it back on.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The list's own look, or this renderer's light with no haze.
WorldLook Renderer::lookOf(const DrawList& list) const {
    // The look is returned by value. For a plain one draw passes hazy as false, so useLit puts the
    // haze out of reach whatever range the look holds.
    if (list.look) return *list.look;
    WorldLook plain;
    plain.towardsSun = towardsLight;
    plain.sunColour = glm::vec3(1.0f);
    plain.ambient = ambient;
    return plain;
}

// An orthographic view along the light that holds every shape of the list.
glm::mat4 Renderer::lightViewProjection(const DrawList& list, const glm::vec3& towards) const {
    // The bounds start inside out, so that the first corner replaces both. Every shape counts, on
    // screen or not, so a far-off one widens the view and leaves fewer shadow texels for the rest.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const MeshDraw& mesh : list.meshes)
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose the sides: corner 5 is binary 101, so x
            // and z are 0.5 and y is -0.5.
            glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1);
            glm::vec3 world(mesh.model * local);
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
    if (list.meshes.empty()) low = high = glm::vec3(0.0f);
    glm::vec3 centre = (low + high) * 0.5f;
    // Half the box's diagonal holds the box from any direction. The least radius of 1 keeps the
    // volume from collapsing when the list is empty.
    float radius = std::max(glm::length(high - low) * 0.5f, 1.0f);
    // Under a light from almost straight overhead the usual up axis would be parallel to the view,
    // and lookAt could not build its axes.
    glm::vec3 up = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii away, so the scene lies between one and three radii from it, and
    // the depth range leaves half a radius spare at both ends. For a radius of 10 the scene spans
    // 10 to 30 within a range of 5 to 35.
    glm::mat4 view = glm::lookAt(centre + towards * radius * 2.0f, centre, up);
    return glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

// The lit shapes that can show in the view, sorted into their batches by shape and detail (coarse
// where a shape is small on the screen or always cut coarsely), the see-through ones into batches
// of their own, each batch nearest first; and the shadow casters whose shadow can show, coarse, by
// shape. Every shape's vertices are placed in the world here, each pass's in one buffer, so that a
// batch is one plain call: a software rasteriser pays for every instance of an instanced call
// about as much as for a call of its own.
void Renderer::placeShapes(const DrawList& list, const ViewSetup& setup, const Viewport& viewport) {
    ViewVolume volume(setup.projection * setup.view);
    // Clip space is 2 high, hence the half. A projection term of 2 and a viewport 600 high give
    // 600 pixels for one unit at a distance of one.
    float pixelsPerUnit = setup.projection[1][1] * float(viewport.height) * 0.5f; // at a distance of one
    order_.clear();
    for (auto& casters : casters_) casters.clear();
    glm::vec3 towards = glm::normalize(lookOf(list).towardsSun);
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshDraw& mesh = list.meshes[i];
        glm::vec3 centre(mesh.model[3]);
        float radius = boundingRadius(mesh.model);
        // Tested before the shape itself is culled, because a caster outside the view can still
        // throw its shadow into it.
        if (mesh.castsShadow && shadowMayShow(volume, centre, radius, towards))
            casters_[std::size_t(mesh.shape)].push_back(mesh.model);
        if (!volume.mayHold(centre, radius)) continue;
        float distance = glm::length(centre - setup.eye);
        // The distance is multiplied across instead of divided by. At 600 pixels a unit, a radius
        // of 0.2 gives 120: at distance 20 that is under 8 * 20 = 160, so coarse (6 pixels), while
        // at distance 10 it is over 80, so full.
        bool small = roundRadius(mesh.model) * pixelsPerUnit < coarsePixels * std::max(distance, 1e-3f);
        // A box is built the same at either detail, so keeping it at Full puts all boxes of a kind
        // in one batch.
        auto detail = (small || mesh.coarse) && mesh.shape != MeshShape::Box ? MeshDetail::Coarse : MeshDetail::Full;
        int batch = int(mesh.shape) * meshDetailCount + int(detail) + (mesh.colour.a < 1.0f ? litBatchCount : 0);
        order_.push_back({batch, !mesh.castsShadow, distance, i});
    }
    // placeLit records each batch as one unbroken run of indices, so the sort must bring equal
    // batches together before it is called.
    std::sort(order_.begin(), order_.end());
    placeLit(list);
    placeCasters();
}

void Renderer::placeLit(const DrawList& list) {
    litVertices_.clear();
    litIndices_.clear();
    // Batches with no shape in this frame must end with a count of zero, or drawRun would draw
    // last frame's range from the new buffer.
    litRuns_.fill({});
    for (const DrawOrder& order : order_) {
        const MeshDraw& mesh = list.meshes[order.index];
        // The remainder drops the see-through offset, as both kinds share the same geometry.
        const MeshData& shape = shapes_[std::size_t(order.batch % litBatchCount)];
        Run& run = litRuns_[std::size_t(order.batch)];
        if (run.count == 0) run.first = int(litIndices_.size()); // the order holds each batch's shapes together
        run.count += int(shape.indices.size());
        // A shape's indices count from its own first vertex, so they are shifted by the number of
        // vertices already placed.
        const auto base = std::uint32_t(litVertices_.size());
        // The inverse transpose keeps normals at right angles to an unevenly scaled surface:
        // doubled along x, (1, 1, 0) becomes (0.5, 1, 0). The result is not of unit length, and
        // the matrix must be invertible, so no axis may be scaled to zero.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(mesh.model)));
        const glm::vec2 surface{float(mesh.pattern), mesh.patternScale};
        for (const MeshVertex& vertex : shape.vertices)
            litVertices_.push_back({glm::vec3(mesh.model * glm::vec4(vertex.position, 1.0f)), normalMatrix * vertex.normal,
                                    mesh.colour, surface});
        for (std::uint32_t index : shape.indices) litIndices_.push_back(base + index);
    }
    fillStream(litStream_, litVertices_.data(), litVertices_.size() * sizeof(LitVertex), litIndices_);
}

void Renderer::placeCasters() {
    shadowVertices_.clear();
    shadowIndices_.clear();
    for (int kind = 0; kind < meshShapeCount; ++kind) {
        const MeshData& shape = shapes_[std::size_t(kind * meshDetailCount + int(MeshDetail::Coarse))];
        Run& run = shadowRuns_[std::size_t(kind)];
        run.first = int(shadowIndices_.size());
        for (const glm::mat4& model : casters_[std::size_t(kind)]) {
            const auto base = std::uint32_t(shadowVertices_.size());
            for (const MeshVertex& vertex : shape.vertices)
                shadowVertices_.emplace_back(model * glm::vec4(vertex.position, 1.0f));
            for (std::uint32_t index : shape.indices) shadowIndices_.push_back(base + index);
        }
        run.count = int(shadowIndices_.size()) - run.first;
    }
    fillStream(shadowStream_, shadowVertices_.data(), shadowVertices_.size() * sizeof(glm::vec3), shadowIndices_);
}

// The index buffer is the vertex array's own, so the array is bound while it is written.
void Renderer::fillStream(Stream& stream, const void* vertices, std::size_t bytes,
                          const std::vector<std::uint32_t>& indices) {
    glBindVertexArray(stream.vertexArray);
    uploadBuffer(GL_ARRAY_BUFFER, stream.vertexBuffer, stream.vertexCapacity, vertices, bytes);
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indexBuffer, stream.indexCapacity, indices.data(),
           indices.size() * sizeof(std::uint32_t));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The caller binds the stream's vertex array and the program first. A run counts indices while
// OpenGL wants bytes, so a first of 36 becomes offset 144.
void Renderer::drawRun(const Run& run) {
    if (run.count == 0) return;
    glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(run.first) * sizeof(std::uint32_t)));
}

void Renderer::shadowPass(const glm::mat4& light, unsigned target) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Stored depths are pushed slightly away from the light, more on steep slopes, so that a lit
    // surface does not shadow itself through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(light));
    glBindVertexArray(shadowStream_.vertexArray);
    for (const Run& run : shadowRuns_) drawRun(run);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The viewport is still the shadow map's size here; draw sets the target's own right after.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

// The sky costs almost nothing on the pixels it covers: the view is cleared to the zenith's colour,
// and where no shape stands a band far off around the eye fades it into the horizon's haze, which
// also fills all below the horizon (its colours worked out at its corners), with the sun's disc and
// halo as round sprites.
void Renderer::clearToSky(const WorldLook& look) {
    // draw has the scissor test on by now, so this fills the viewport's rectangle and leaves the
    // rest of the target alone.
    glClearColor(look.zenith.r, look.zenith.g, look.zenith.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::addSky(const WorldLook& look, const ViewSetup& setup, const SpriteCorner& corner) {
    constexpr int segments = 32;
    constexpr float distance = 800.0f; // inside the camera's far plane, beyond every arena
    // Elevations of the band's rows (degrees) and how far each is from the horizon's colour to the zenith's.
    constexpr std::array<std::pair<float, float>, 4> rows{{{-89.0f, 0.0f}, {0.0f, 0.0f}, {9.0f, 0.55f}, {32.0f, 1.0f}}};
    glm::vec3 towardsSun = glm::normalize(look.towardsSun);
    auto at = [&](int segment, std::size_t row) {
        // Segment 32 comes round to segment 0, which closes the band.
        float around = float(segment) / float(segments) * 6.2831853f;
        float up = glm::radians(rows[row].first);
        glm::vec3 direction(std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around));
        glm::vec3 colour = glm::mix(look.horizon, look.zenith, rows[row].second);
        if (rows[row].first < 0.0f) colour *= 0.9f;
        // Directions away from the sun are held at zero, as the even power below would otherwise
        // light up the opposite side of the sky too. The glow adds 0.3 of the sun's colour
        // straight at it and about 0.02 at 45 degrees.
        float toSun = std::max(glm::dot(direction, towardsSun), 0.0f);
        colour = glm::min(colour + look.sunColour * (0.3f * std::pow(toSun, 8.0f)), glm::vec3(1.0f));
        return std::pair{setup.eye + direction * distance, glm::vec4(colour, 1.0f)};
    };
    for (int segment = 0; segment < segments; ++segment)
        for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
            auto a = at(segment, row), b = at(segment + 1, row), c = at(segment + 1, row + 1), d = at(segment, row + 1);
            for (const auto& [place, colour] : {a, b, c, a, c, d}) corner(place, colour, 0.5f, 0.5f, 0.0f);
        }
}

// The opaque shapes first, then the see-through ones with the program that can leave pixels out.
void Renderer::litPass(const ViewSetup& setup, const glm::mat4& light, const WorldLook& look, bool hazy) {
    // The units chosen here, 0 for the shadow map and 1 for the patterns, are the numbers useLit
    // gives the samplers.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
    glActiveTexture(GL_TEXTURE0);
    // Shapes wind counter-clockwise seen from outside, so their far sides can be skipped. A
    // mirroring model matrix would turn that round.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindVertexArray(litStream_.vertexArray);
    // The see-through runs follow the opaque ones in the same table. Blending is off for both, so
    // these shapes write depth normally and need no sorting from back to front.
    for (int seeThrough = 0; seeThrough < 2; ++seeThrough) {
        const Run* runs = litRuns_.data() + seeThrough * litBatchCount;
        if (std::all_of(runs, runs + litBatchCount, [](const Run& run) { return run.count == 0; })) continue;
        const Program& program = seeThrough ? seeThrough_ : lit_;
        useLit(program, setup, light, look, hazy);
        for (int i = 0; i < litBatchCount; ++i) {
            glUniform1f(program.round, MeshShape(i / meshDetailCount) == MeshShape::Box ? 0.0f : 1.0f);
            drawRun(runs[i]);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void Renderer::useLit(const Program& program, const ViewSetup& setup, const glm::mat4& light, const WorldLook& look,
                      bool hazy) {
    glUseProgram(program.id);
    glm::mat4 viewProjection = setup.projection * setup.view;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program.lightViewProjection, 1, GL_FALSE, glm::value_ptr(light));
    glm::vec3 towards = glm::normalize(look.towardsSun);
    glUniform3f(program.towardsLight, towards.x, towards.y, towards.z);
    glUniform1f(program.ambient, look.ambient);
    glUniform3fv(program.lightColour, 1, glm::value_ptr(look.sunColour));
    // In a perspective projection these terms A and B turn depth into distance as B / (depth + A),
    // with depth from -1 to 1. A near plane of 1 and a far plane of 3 give A = -2 and B = -3, so
    // depth 1 is distance 3 and depth -1 is distance 1.
    glUniform2f(program.depthToDistance, setup.projection[2][2], setup.projection[3][2]);
    glUniform3fv(program.haze, 1, glm::value_ptr(look.horizon));
    // Without a look nothing is far enough to be hazed.
    glUniform2f(program.hazeRange, hazy ? look.hazeFrom : 1e9f, hazy ? look.hazeTo : 2e9f);
    glUniform1i(program.shadowMap, 0);
    glUniform1i(program.patterns, 1);
}

// Each line and sprite becomes a quad that faces the eye, written into one buffer and drawn at once.
void Renderer::spritePass(const DrawList& list, const ViewSetup& setup) {
    spriteVertices_.clear();
    SpriteCorner corner = [&](const glm::vec3& at, const glm::vec4& colour, float u, float v, float disc) {
        spriteVertices_.insert(spriteVertices_.end(), {at.x, at.y, at.z, colour.r, colour.g, colour.b, colour.a, u, v,
                                                       disc});
    };
    if (list.look) addSky(*list.look, setup, corner);
    const std::size_t skyVertices = spriteVertices_.size() / spriteFloats; // drawn first, opaque
    auto quad = [&](const glm::vec3& origin, const glm::vec3& along, const glm::vec3& side, const glm::vec4& colour,
                    float disc) {
        // The origin is the middle of the quad's starting edge, and side reaches half the width to
        // either hand.
        glm::vec3 a = origin - side, b = origin + along - side, c = origin + along + side, d = origin + side;
        corner(a, colour, 0, 0, disc), corner(b, colour, 1, 0, disc), corner(c, colour, 1, 1, disc);
        corner(a, colour, 0, 0, disc), corner(c, colour, 1, 1, disc), corner(d, colour, 0, 1, disc);
    };
    for (const LineDraw& line : list.lines) {
        glm::vec3 along = line.to - line.from;
        glm::vec3 towardsEye = setup.eye - (line.from + line.to) * 0.5f;
        // At right angles to both the line and the sight line, so the quad shows its full width.
        // It vanishes for a line without length or one pointing at the eye, which is skipped
        // because it cannot be normalised.
        glm::vec3 side = glm::cross(along, towardsEye);
        if (glm::length(side) < 1e-6f) continue;
        quad(line.from, along, glm::normalize(side) * (line.width * 0.5f), line.colour, 0.0f);
    }
    // The inverse view's first two columns are the camera's right and up axes in world space,
    // which turn a disc's quad flat to the picture.
    glm::vec3 right(glm::inverse(setup.view)[0]), up(glm::inverse(setup.view)[1]);
    auto disc = [&](const SpriteDraw& sprite) {
        quad(sprite.centre - right * sprite.radius, right * (2.0f * sprite.radius), up * sprite.radius, sprite.colour,
             1.0f);
    };
    if (list.look) {
        // The sun stands at 790, just before the sky's band at 800, and the depth test still hides
        // it behind shapes. The halo goes in before the disc, as later sprites are blended over
        // earlier ones; the list's own follow in their given order.
        glm::vec3 sun = setup.eye + glm::normalize(list.look->towardsSun) * 790.0f;
        disc({sun, glm::vec4(list.look->sunColour, 0.3f), 90.0f});
        disc({sun, glm::vec4(glm::mix(list.look->sunColour, glm::vec3(1.0f), 0.6f), 1.0f), 16.0f});
    }
    for (const SpriteDraw& sprite : list.sprites) disc(sprite);
    if (spriteVertices_.empty()) return;
    glUseProgram(sprite_.id);
    glm::mat4 viewProjection = setup.projection * setup.view;
    glUniformMatrix4fv(sprite_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(spriteArray_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVertices_.size() * sizeof(float)), spriteVertices_.data(),
                 GL_STREAM_DRAW);
    // Sprites are tested against the shapes' depth but leave none of their own, so overlapping
    // ones blend instead of cutting each other off. It is turned back on below because depth
    // clears depend on it.
    glDepthMask(GL_FALSE);
    // The sky's band is opaque: drawn without blending, which would read back every pixel it covers.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(skyVertices));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, GLint(skyVertices), GLsizei(spriteVertices_.size() / spriteFloats - skyVertices));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::draw(const DrawList& list, const ViewSetup& setup, const Viewport& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) return;
    WorldLook look = lookOf(list);
    // The same matrix serves the shadow pass and the lit pass; if they differed, shadows would be
    // looked up in the wrong place.
    glm::mat4 light = lightViewProjection(list, glm::normalize(look.towardsSun));
    placeShapes(list, setup, viewport);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    shadowPass(light, viewport.framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The viewport does not limit glClear, so the scissor keeps the clears inside this rectangle.
    // Without a look the colour is not cleared at all, and the shapes go over what the target
    // already shows.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (list.look) clearToSky(look);
    litPass(setup, light, look, list.look.has_value());
    spritePass(list, setup);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::drawScaled(const DrawList& list, const ViewSetup& setup, const Viewport& viewport, float scale) {
    // A viewport of 1280 by 720 at scale 0.75 is drawn at 960 by 540. The least size of 1 keeps a
    // tiny scale from asking for an empty picture.
    const int width = std::max(1, int(std::lround(float(viewport.width) * scale)));
    const int height = std::max(1, int(std::lround(float(viewport.height) * scale)));
    if (!(scale < 1.0f) || (width >= viewport.width && height >= viewport.height)) return draw(list, setup, viewport);
    if (viewport.width <= 0 || viewport.height <= 0) return;
    // sizeScaledPicture may leave framebuffer 0 bound, but the fallback still reaches the right
    // target, because draw's shadow pass binds the viewport's framebuffer when it ends.
    if (!sizeScaledPicture(width, height)) return draw(list, setup, viewport); // no off-screen picture here
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Cleared to fully transparent, so that without a sky the pixels no shape covers add nothing
    // when the picture is laid over the target.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw(list, setup, {0, 0, width, height, scaledFramebuffer_});

    glBindFramebuffer(GL_FRAMEBUFFER, viewport.framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    // A world under its sky covers every pixel of the picture: laid over what was there without
    // blending, which would read back every pixel of the screen.
    if (!list.look) glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the picture's colours are already weighed by their cover
    glUseProgram(stretch_.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaledPicture_);
    glUniform1i(glGetUniformLocation(stretch_.id, "picture"), 0);
    glBindVertexArray(stretchArray_);
    // Three vertices make a single triangle, with no buffer behind them.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

// The off-screen picture keeps its size while the scale and the screen stay. False when the context
// cannot draw into one.
bool Renderer::sizeScaledPicture(int width, int height) {
    // A failure is remembered with its size, so an unusable picture is not tried again every
    // frame, only when the size changes.
    if (scaledFramebuffer_ && width == scaledWidth_ && height == scaledHeight_) return scaledUsable_;
    if (!scaledFramebuffer_) {
        glGenFramebuffers(1, &scaledFramebuffer_);
        glGenTextures(1, &scaledPicture_);
        glGenRenderbuffers(1, &scaledDepth_);
    }
    scaledWidth_ = width;
    scaledHeight_ = height;
    glBindTexture(GL_TEXTURE_2D, scaledPicture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The picture has a single level, and the default minifying filter expects mipmaps, so it
    // would count as incomplete without this. Linear filtering also smooths the stretch to full
    // size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledPicture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    scaledUsable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return scaledUsable_;
}

} // namespace engine
