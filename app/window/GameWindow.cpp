#include "app/window/GameWindow.h"

#include "app/window/ArenaView.h"
#include "app/window/ImGuiSdlRenderer.h"
#include "app/window/SceneView.h"
#include "app/window/ScreenshotFiles.h"
#include "platform/core/Engine.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace app {

namespace {

// A font with the Chinese characters the game's texts use ("玩家", "看视频得奖励").
constexpr const char* cjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float fontPixels = 18.0f;

std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

void loadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    static ImVector<ImWchar> ranges; // ImGui keeps a pointer to the ranges until the atlas is built
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText("玩家看视频得奖励");
        builder.BuildRanges(&ranges);
    }
    if (!std::ifstream(cjkFont) || !io.Fonts->AddFontFromFileTTF(cjkFont, fontPixels, nullptr, ranges.Data)) {
        std::cerr << "arena: the font " << cjkFont << " could not be read; Chinese texts will not show\n";
        io.Fonts->AddFontDefault();
    }
}

} // namespace

GameWindow::GameWindow(engine::Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options), input_(float(options.height)) {
    if (options_.offscreen) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) throw sdlFailure("the picture could not be made");
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw sdlFailure("no window can be opened");
        window_ = SDL_CreateWindow("arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_SHOWN);
        if (!window_) throw sdlFailure("the window could not be opened");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw sdlFailure("nothing can draw into the window");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // window places are not kept between runs
    ImGui::StyleColorsDark();
    loadFonts();
    if (window_) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    imguiRenderer_ = std::make_unique<ImGuiSdlRenderer>(renderer_);
    sceneView_ = std::make_unique<SceneView>(engine_);
    arenaView_ = std::make_unique<ArenaView>(engine_);
}

GameWindow::~GameWindow() {
    imguiRenderer_.reset();
    if (window_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
}

bool GameWindow::frame() {
    if (!handleEvents()) return false;
    input_.feed(engine_.input());
    engine_.step();
    draw();
    return true;
}

bool GameWindow::handleEvents() {
    if (!window_) return true;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        bool keyboardFree = !ImGui::GetIO().WantCaptureKeyboard;
        bool pointerFree = !ImGui::GetIO().WantCaptureMouse;
        if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !keyboardFree) continue;
        input_.handle(event, pointerFree);
    }
    return open;
}

void GameWindow::draw() {
    ImGuiIO& io = ImGui::GetIO();
    if (window_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(float(options_.width), float(options_.height));
        io.DeltaTime = engine_.time().unscaledDeltaTime > 0.0f ? engine_.time().unscaledDeltaTime : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    drawn_.clear();
    drawn_.setScreen(options_.width, options_.height);
    arenaView_->draw(drawn_);
    sceneView_->draw(drawn_);
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer_, 24, 26, 30, 255);
    SDL_RenderClear(renderer_);
    imguiRenderer_->render(*ImGui::GetDrawData());
    SDL_RenderPresent(renderer_);
}

bool GameWindow::writeScreenshot(const std::filesystem::path& file) const {
    if (!surface_) return false;
    ScreenshotPicture picture{surface_->w, surface_->h, static_cast<const unsigned char*>(surface_->pixels),
                              surface_->pitch};
    return writeScreenshotFiles(file, picture, drawn_.json().dump(1) + "\n", std::cerr);
}

} // namespace app
