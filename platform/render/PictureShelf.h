// Pictures drawn once off screen and kept, by name: each is a staged scene drawn by the renderer
// into a texture of its own (lit from over the eye's right shoulder, on a plain background), which
// the screens then show as often as they like. A picture that cannot be drawn is remembered as
// missing, so it is not tried again every frame.
#pragma once

#include "platform/render/ItemPicture.h"

#include <glm/vec4.hpp>

#include <map>
#include <string>

namespace engine {

class Renderer;

class PictureShelf {
public:
    static constexpr int pictureWidth = 320; // pixels across every picture; its height follows its aspect
    static int heightFor(float aspect);       // from a quarter to four times the width

    explicit PictureShelf(Renderer& renderer) : renderer_(renderer) {}
    ~PictureShelf();
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;

    // Whether a picture of that name was made (or tried and found missing).
    bool holds(const std::string& name) const { return textures_.contains(name); }
    // The texture of the named picture; 0 when there is none.
    unsigned texture(const std::string& name) const;
    // Draws the stage into a new picture kept under the name. False, and the name kept as missing,
    // when the picture cannot be drawn into; the window's own drawing is left as it was.
    // The picture is `aspect` times as wide as it is tall, as the stage was framed.
    bool make(const std::string& name, const PictureStage& stage, const glm::vec4& background, float aspect);

private:
    bool makeTarget(int height);

    Renderer& renderer_;
    unsigned framebuffer_ = 0, depth_ = 0;
    int depthHeight_ = 0;
    bool targetFailed_ = false;
    std::map<std::string, unsigned> textures_;
};

} // namespace engine
