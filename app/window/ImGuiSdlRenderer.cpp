/*
 * Turns ImGui's vertex and index buffers into SDL geometry calls. The constructor uploads the font
 * atlas and stores the texture's pointer in it as its ID; draw commands carry that ID, and render
 * casts it back to a texture. An ImGui context must therefore be current at construction and
 * destruction, and the SDL renderer must outlive this object.
 */
#include "app/window/ImGuiSdlRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>
#include <stdexcept>

namespace app {

ImGuiSdlRenderer::ImGuiSdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!fontTexture_) throw std::runtime_error(std::string("the font texture could not be made: ") + SDL_GetError());
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, 4 * width);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    io.Fonts->SetTexID(fontTexture_);
}

ImGuiSdlRenderer::~ImGuiSdlRenderer() {
    // Cleared first, so the atlas does not go on naming a destroyed texture.
    ImGui::GetIO().Fonts->SetTexID(nullptr);
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

void ImGuiSdlRenderer::render(const ImDrawData& drawData) {
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(renderer_, &oldClip);
    for (int n = 0; n < drawData.CmdListsCount; ++n) {
        const ImDrawList& list = *drawData.CmdLists[n];
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        const ImDrawIdx* indices = list.IdxBuffer.Data;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) {
                command.UserCallback(&list, &command);
                continue;
            }
            ImVec2 origin = drawData.DisplayPos;
            // ClipRect holds two corners, while SDL wants a corner and a size: with DisplayPos
            // (10, 20), corners (110, 70) and (310, 120) become x 100, y 50, w 200, h 50.
            SDL_Rect clip{int(command.ClipRect.x - origin.x), int(command.ClipRect.y - origin.y),
                          int(command.ClipRect.z - command.ClipRect.x), int(command.ClipRect.w - command.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its VtxOffset, so the vertex pointer starts there and
            // the vertex count below shrinks by as much.
            const ImDrawVert* first = vertices + command.VtxOffset;
            // ImDrawVert keeps its colour as four bytes in red, green, blue, alpha order, as SDL_Color does.
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(command.GetTexID()),
                                  reinterpret_cast<const float*>(&first->pos), sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert),
                                  reinterpret_cast<const float*>(&first->uv), sizeof(ImDrawVert),
                                  list.VtxBuffer.Size - int(command.VtxOffset), indices + command.IdxOffset,
                                  int(command.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // SDL reports an empty rectangle when clipping was off; null then turns it off again.
    SDL_RenderSetClipRect(renderer_, oldClip.w > 0 ? &oldClip : nullptr);
}

} // namespace app
