// Draws a frame's Dear ImGui draw data (the screens, the HUD, the inspector) into the framebuffer
// bound when it is called, over what is there, each command cut to its clip rectangle. It sets
// the state it needs and reads none back: asking the driver for its state would make the page's
// thread wait for the GPU process in the browser. Plain colours (ImGui's white texel of the font
// atlas) skip the texture, so a panel's pixels cost a software rasteriser no lookup.
#pragma once

struct ImDrawData;

namespace engine {

class ScreenRenderer {
public:
    // Builds the program; throws RenderError when it does not build.
    ScreenRenderer();
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // `framebufferHeight`: the target's pixels down, to turn ImGui's clip rectangles into scissors.
    // Leaves blending, the scissor test, the program and the vertex array off.
    void draw(const ImDrawData& data, int framebufferHeight);

private:
    void pointAttributes(unsigned firstVertex);

    unsigned program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int screenAt_ = -1, pictureAt_ = -1, whiteAt_ = -1;
    long vertexCapacity_ = 0, indexCapacity_ = 0; // bytes
};

} // namespace engine
