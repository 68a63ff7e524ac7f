/*
 * Draws staged scenes into textures through one shared framebuffer and keeps each texture under
 * its name, with 0 standing for a picture that failed. A new picture gets its height from the
 * aspect, a depth buffer to match, a cleared texture, a drawing by the renderer under a borrowed
 * light, and last its mipmaps. The GL context must be current for making pictures and for
 * destroying the shelf, which owns the textures.
 */
#include "platform/render/PictureShelf.h"

#include "platform/render/GlApi.h"
#include "platform/render/Renderer.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

PictureShelf::~PictureShelf() {
    for (const auto& [name, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

unsigned PictureShelf::texture(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? 0 : found->second;
}

int PictureShelf::heightFor(float aspect) {
    // An aspect of 2 gives 320 / 2 = 160 rows; 0.1 is raised to 0.25 and gives 1280.
    float clamped = std::clamp(aspect, 0.25f, 4.0f);
    return std::max(1, int(std::lround(float(pictureWidth) / clamped)));
}

// One framebuffer with a depth buffer serves every picture; each picture's texture is put on it in
// turn, the depth buffer made again when a picture of another height comes.
bool PictureShelf::makeTarget(int height) {
    if (targetFailed_) return false;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depth_);
    }
    // Drawing is confined to the area that all attachments share, so a depth buffer of another
    // height could cut the picture short.
    if (depthHeight_ != height) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pictureWidth, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        depthHeight_ = height;
    }
    return true;
}

bool PictureShelf::make(const std::string& name, const PictureStage& stage, const glm::vec4& background,
                        float aspect) {
    if (holds(name)) return texture(name) != 0;
    // Entered before anything can fail, so that each early return below leaves the name held as
    // missing.
    textures_[name] = 0;
    int pictureHeight = heightFor(aspect);
    if (!makeTarget(pictureHeight)) return false;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pictureWidth, pictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR); // shown smaller on small screens
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteTextures(1, &texture);
        // From here on makeTarget refuses each new picture at once.
        targetFailed_ = true;
        return false;
    }
    GLenum colour = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &colour);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, pictureWidth, pictureHeight);
    // The background is laid here because Renderer::draw clears depth but not colour.
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The light is a field of the renderer that its other drawing uses too, so it is put back
    // afterwards. The zero in the fourth place turns the direction from eye space into world space
    // without moving it.
    glm::vec3 savedLight = renderer_.towardsLight;
    glm::mat4 eyeToWorld = glm::inverse(stage.setup.view);
    renderer_.towardsLight = glm::normalize(glm::vec3(eyeToWorld * glm::vec4(0.45f, 0.75f, 0.6f, 0.0f)));
    renderer_.draw(stage.list, stage.setup, {0, 0, pictureWidth, pictureHeight, framebuffer_});
    renderer_.towardsLight = savedLight;

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The smaller levels are computed from the finished drawing, so this must follow it; the
    // minifying filter set above cannot sample the texture without them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_[name] = texture;
    return true;
}

} // namespace engine
