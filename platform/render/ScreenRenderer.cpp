/*
 * Turns ImGui's draw lists into GL calls with one program, one vertex array and one pair of
 * buffers that lists take turns in. The constructor makes these objects and needs a current GL
 * context, as do drawing and destruction. For each list, draw uploads its vertices and indices,
 * then walks its commands in order, so later ones paint over earlier ones. Texture, white texel
 * and attribute offsets are sent again just when they change.
 */
#include "platform/render/ScreenRenderer.h"

#include "platform/render/GlApi.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

// Linking comes before any other GL object is made, so when it throws, nothing made here is left
// behind, which matters because the destructor then never runs.
ScreenRenderer::ScreenRenderer() {
    shaders::Dialect dialect = glIsDesktop() ? shaders::Dialect::Core330 : shaders::Dialect::Es300;
    program_ = linkProgram(shaders::withVersion(dialect, shaders::screenVertex),
                           shaders::withVersion(dialect, shaders::screenFragment));
    screenAt_ = glGetUniformLocation(program_, "screen");
    pictureAt_ = glGetUniformLocation(program_, "picture");
    whiteAt_ = glGetUniformLocation(program_, "white");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_); // the vertex array's own
    // Locations 0 to 2 are screenVertex's position, uv and colour. The vertex array remembers that
    // they are enabled; where they point is set during drawing.
    for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
    glBindVertexArray(0);
}

ScreenRenderer::~ScreenRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void ScreenRenderer::draw(const ImDrawData& data, int framebufferHeight) {
    // screenVertex divides by the display size, so a window shrunk to nothing must stop here.
    if (data.CmdListsCount == 0 || data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, and an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform4f(screenAt_, data.DisplayPos.x, data.DisplayPos.y, data.DisplaySize.x, data.DisplaySize.y);
    glUniform1i(pictureAt_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // A quarter of a texel along the atlas's longer side: 0.25 / 512 for one of 512 x 64. The 1
    // keeps the division valid while the atlas has no size yet.
    const float nearWhite = 0.25f / float(std::max({atlas->TexWidth, atlas->TexHeight, 1}));
    ImTextureID bound{};
    // The first command must bind even if its texture equals the empty `bound`, so a flag records
    // whether anything was bound.
    bool anyBound = false;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& commands = *data.CmdLists[list];
        // The index buffer is the vertex array's own, which is bound.
        uploadBuffer(GL_ARRAY_BUFFER, vertexBuffer_, vertexCapacity_, commands.VtxBuffer.Data,
                     std::size_t(commands.VtxBuffer.Size) * sizeof(ImDrawVert));
        uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexCapacity_, commands.IdxBuffer.Data,
                     std::size_t(commands.IdxBuffer.Size) * sizeof(ImDrawIdx));
        // No real offset has this value, so the first command drawn from each list sets the
        // attribute pointers afresh.
        unsigned pointedAt = ~0u;
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and calling
                // it would crash.
                if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(&commands, &command);
                continue;
            }
            const ImVec4 clip{command.ClipRect.x - data.DisplayPos.x, command.ClipRect.y - data.DisplayPos.y,
                              command.ClipRect.z - data.DisplayPos.x, command.ClipRect.w - data.DisplayPos.y};
            // An empty rectangle shows nothing, and glScissor rejects a negative size and keeps
            // the previous rectangle.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // GL counts rows from the bottom: in a target 720 high, a clip from y 100 to 300
            // becomes y 420, height 200. Display units are taken as pixels one to one.
            glScissor(int(clip.x), int(float(framebufferHeight) - clip.w), int(clip.z - clip.x), int(clip.w - clip.y));
            if (!anyBound || command.TextureId != bound) {
                bound = command.TextureId;
                anyBound = true;
                glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::uintptr_t>(bound)));
                const bool fonts = bound == atlas->TexID;
                // The white texel belongs to the font atlas. For another texture, -10 lies far
                // outside the usual 0 to 1, so each pixel is looked up.
                glUniform3f(whiteAt_, fonts ? atlas->TexUvWhitePixel.x : -10.0f, fonts ? atlas->TexUvWhitePixel.y : -10.0f,
                            nearWhite);
            }
            if (command.VtxOffset != pointedAt) pointAttributes(pointedAt = command.VtxOffset);
            // ImDrawIdx may be built as 16 or 32 bits. IdxOffset counts indices while GL wants
            // bytes: 300 becomes 600 with 16-bit ones.
            glDrawElements(GL_TRIANGLES, GLsizei(command.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::size_t(command.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    // Depth testing and face culling stay off too, so whatever draws solid shapes next must switch
    // them on itself.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// A command's indices count from its list's vertex `firstVertex` on (lists of more vertices than
// 16-bit indices reach): the attributes start there.
void ScreenRenderer::pointAttributes(unsigned firstVertex) {
    const auto stride = GLsizei(sizeof(ImDrawVert));
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the call, so the vertex
    // buffer must be bound by then.
    const std::size_t base = std::size_t(firstVertex) * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

} // namespace engine
