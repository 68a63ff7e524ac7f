// Draws Dear ImGui's frame with an SDL renderer (hardware or software): the font atlas becomes
// one texture and every draw command one clipped triangle list.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace app {

class ImGuiSdlRenderer {
public:
    explicit ImGuiSdlRenderer(SDL_Renderer* renderer); // builds the font texture: add fonts before
    ~ImGuiSdlRenderer();
    ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
    ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;

    void render(const ImDrawData& drawData);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* fontTexture_ = nullptr;
};

} // namespace app
