#include "app/window/GameWindow.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include "app/window/DriverLibraries.h"
#include "app/window/SceneView.h"
#include "app/window/ScreenshotFiles.h"
#include "app/window/ItemPictures.h"
#include "app/window/ScreenView.h"
#include "app/window/SdlAudioOutput.h"
#include "app/window/WorldView.h"
#include "platform/core/Engine.h"
#include "platform/render/PictureShelf.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/UiLayout.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include "platform/render/GlApi.h"
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

namespace app {

namespace {

// A font with the Chinese characters the game's texts use ("玩家", "看视频得奖励"); the page
// ships a subset of it holding the game's characters.
#if defined(__EMSCRIPTEN__)
constexpr const char* cjkFont = "/fonts/cjk.ttf";
#else
constexpr const char* cjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif
constexpr float fontPixels = 18.0f;       // the inspector's
constexpr float screenFontPixels = 40.0f; // the screens' texts, drawn at the size their rectangles allow
const glm::vec4 emptyBackground{24 / 255.0f, 26 / 255.0f, 30 / 255.0f, 1.0f};
const glm::vec4 skyBackground{0.56f, 0.68f, 0.8f, 1.0f};

WindowError sdlFailure(const std::string& what) { return WindowError(what + ": " + SDL_GetError()); }

// The inspector's font first (ImGui's default), then the screens' larger one; null when unreadable.
ImFont* loadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    static ImVector<ImWchar> ranges; // ImGui keeps a pointer to the ranges until the atlas is built
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        builder.AddText("玩家看视频得奖励∞"); // and the infinite reserve of the HUD
        builder.BuildRanges(&ranges);
    }
    if (!std::ifstream(cjkFont) || !io.Fonts->AddFontFromFileTTF(cjkFont, fontPixels, nullptr, ranges.Data)) {
        std::cerr << "arena: the font " << cjkFont << " could not be read; Chinese texts will not show\n";
        io.Fonts->AddFontDefault();
        return nullptr;
    }
    return io.Fonts->AddFontFromFileTTF(cjkFont, screenFontPixels, nullptr, ranges.Data);
}

// SDL falls back to drivers that show nothing when no display answers; a window nobody sees is no window.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

} // namespace

GameWindow::GameWindow(engine::Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options), input_(glm::vec2(float(options.width), float(options.height)), &engine::eventSystem(engine)) {
    try {
        openWindow();
        renderer_ = std::make_unique<engine::Renderer>();
        screenRenderer_ = std::make_unique<engine::ScreenRenderer>();
        pictures_ = std::make_unique<engine::PictureShelf>(*renderer_);
    } catch (const engine::RenderError& failure) {
        release();
        throw WindowError(failure.what());
    } catch (...) {
        release();
        throw;
    }
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // window places are not kept between runs
    ImGui::StyleColorsDark();
    ImFont* screenFont = loadFonts();
    if (!options_.offscreen) ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init(engine::glIsDesktop() ? "#version 330 core" : "#version 300 es");
    imguiBackends_ = true;
    sceneView_ = std::make_unique<SceneView>(engine_);
    worldView_ = std::make_unique<WorldView>(engine_);
    worldView_->listsWhatIsDrawn = options_.offscreen; // only an off-screen window's pictures are listed
    screenView_ = std::make_unique<ScreenView>(engine_, screenFont, pictures_.get());
    if (!options_.offscreen) audio_ = std::make_unique<SdlAudioOutput>(engine_, std::cerr);
    if (options_.renderScale) renderScale_.fix(*options_.renderScale);
    else if (options_.offscreen) renderScale_.fix(1.0f);
}

void GameWindow::openWindow() {
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw sdlFailure(options_.offscreen ? "no window can be made off screen" : "no window can be opened");
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options_.offscreen && showsNothing(driver ? driver : ""))
        throw WindowError("no display can be reached (is DISPLAY or WAYLAND_DISPLAY set?); "
                          "--screenshot FILE draws a picture without one");
#if defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES); // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL |
                   (options_.offscreen ? SDL_WINDOW_HIDDEN
                                       : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow("arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) throw sdlFailure("the window could not be opened");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw sdlFailure("no OpenGL 3.3 core context can be had");
    keepDriverLibrariesLoaded();
    SDL_GL_SetSwapInterval(options_.offscreen ? 0 : 1);
    if (!options_.offscreen) followWindowSize(); // a dense display has more pixels than the window's points
}

GameWindow::~GameWindow() { release(); }

// Lets go of what was made, in the reverse order; parts never made are passed over.
void GameWindow::release() {
    audio_.reset();
    screenView_.reset();
    worldView_.reset();
    sceneView_.reset();
    if (imguiBackends_) {
        ImGui_ImplOpenGL3_Shutdown();
        if (!options_.offscreen) ImGui_ImplSDL2_Shutdown();
        imguiBackends_ = false;
    }
    if (imgui_) ImGui::DestroyContext(imgui_);
    imgui_ = nullptr;
    pictures_.reset();
    screenRenderer_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video subsystem, and with it the OpenGL driver, stays loaded until the process ends: a
    // driver unloaded at exit strands its own allocations, which would read as our leaks.
    videoStarted_ = false;
}

bool GameWindow::frame(bool draw, const std::function<bool()>& stepped) {
    timeFrame();
    if (!handleEvents()) return false;
    if (!options_.offscreen) input_.feed(engine_.input()); // off screen the keys stay as the commands left them
    engine_.step();
    if (stepped && !stepped()) draw = false;
    this->draw(draw);
    return true;
}

bool GameWindow::show() {
    if (!handleEvents()) return false;
    if (!options_.offscreen) input_.feed(engine_.input());
    draw(true);
    return true;
}

// The time from one frame's start to the next one's tells the render scale how the frames keep up.
void GameWindow::timeFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (lastFrame_) renderScale_.frameTook(std::chrono::duration<double>(now - *lastFrame_).count());
    lastFrame_ = now;
}

bool GameWindow::handleEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (options_.offscreen) continue; // nobody can touch an unseen window
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat)
            inspectorShown_ = !inspectorShown_;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followWindowSize();
        bool keyboardFree = !ImGui::GetIO().WantCaptureKeyboard;
        bool pointerFree = !ImGui::GetIO().WantCaptureMouse;
        bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
        if (keyboard && !keyboardFree) continue;
        input_.handle(event, pointerFree);
    }
    if (!options_.offscreen) followTextInput();
    return open;
}

// Pixels a point: the page's device pixel ratio in the browser (the canvas's pixels over its CSS
// pixels); on the desktop the display's density over 96 a inch, or the window's pixels over its
// points where that is more.
float GameWindow::pixelRatio(int pixelsWide, int pointsWide) const {
    float ratio = float(pixelsWide) / float(pointsWide);
#if !defined(__EMSCRIPTEN__)
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 96.0f)
        ratio = std::max(ratio, dpi / 96.0f);
#endif
    return ratio;
}

// The engine's screen is the window's drawable pixels, so the layout, the touches and the
// camera's aspect follow the window.
void GameWindow::followWindowSize() {
    int points = 0, pointsHigh = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0 || points <= 0) return; // minimised
    engine_.setScreen(engine_.screen().resizedTo(width, height).withPixelRatio(pixelRatio(width, points)));
    renderScale_.followPixelRatio(engine_.screen().pixelRatio);
    options_.width = engine_.screen().width;
    options_.height = engine_.screen().height;
    input_.resize(glm::vec2(float(options_.width), float(options_.height)), float(width) / float(points));
}

// SDL composes text (and shows an input method's window) only while asked to; the inspector's
// own text boxes need it too.
void GameWindow::followTextInput() {
    engine::EventSystem& widgets = engine::eventSystem(engine_);
    engine::GameObject* field = widgets.selected();
    bool wanted = field || inspectorShown_;
    if (wanted != bool(SDL_IsTextInputActive())) {
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    auto* rect = field ? field->getComponent<engine::RectTransform>() : nullptr;
    if (!rect || field == textInputAt_) return;
    textInputAt_ = field; // an input method's window opens under the field, in window points
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    float perPixel = options_.width > 0 ? float(points) / float(options_.width) : 1.0f;
    engine::Rect at = rect->rect();
    SDL_Rect under{int(at.x0 * perPixel), int(at.y0 * perPixel), int(at.width() * perPixel),
                   int(at.height() * perPixel)};
    SDL_SetTextInputRect(&under);
}

// A frame that is not shown still lays out its widgets, so that those that size themselves to
// their contents have their size when a frame is shown; nothing reaches OpenGL then.
void GameWindow::draw(bool shown) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    if (options_.offscreen) {
        io.DisplaySize = ImVec2(float(options_.width), float(options_.height));
        io.DeltaTime = engine_.time().unscaledDeltaTime > 0.0f ? engine_.time().unscaledDeltaTime : 1.0f / 60.0f;
    } else {
        ImGui_ImplSDL2_NewFrame();
        // The screens are laid out in drawable pixels.
        io.DisplaySize = ImVec2(float(options_.width), float(options_.height));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    ImGui::NewFrame();
    screenView_->begin(options_.width, options_.height);
    DrawnItems& drawn = screenView_->list().drawn();
    if (!shown) {
        engine::uiLayout(engine_).layout();
        drawInspector();
        ImGui::EndFrame();
        return;
    }
    makeShownItemPictures(engine_, *pictures_);
    bool world = worldView_->gatherScene(options_.width, options_.height, drawn);
    renderer_->clear(options_.width, options_.height, world ? skyBackground : emptyBackground);
    if (world) renderer_->drawScaled(worldView_->list(), worldView_->setup(), worldView_->viewport(), renderScale());
    screenView_->draw();
    drawInspector();
    ImGui::Render();
    glViewport(0, 0, options_.width, options_.height);
    screenRenderer_->draw(*ImGui::GetDrawData(), options_.height);
    // The menu's preview fills a small part of the screen: drawn straight into it at full
    // resolution, it costs less than a smaller picture of it stretched over it and blended.
    if (worldView_->gatherPreview(options_.width, options_.height, drawn))
        renderer_->draw(worldView_->list(), worldView_->setup(), worldView_->viewport());
    if (options_.offscreen) glFinish(); // an unseen window's swap does nothing, so nothing else would end the frame's work
    else SDL_GL_SwapWindow(window_);
}

// F1's inspector over the screens; without it the window draws no window of its own.
void GameWindow::drawInspector() {
    inspected_.clear();
    if (inspectorShown_) sceneView_->draw(inspected_);
}

const DrawnItems& GameWindow::drawn() const { return screenView_->list().drawn(); }

// Read back a band of rows at a time: the picture is never copied whole out of the framebuffer.
bool GameWindow::writeScreenshot(const std::filesystem::path& file) const {
    int w = options_.width, h = options_.height;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    auto readRows = [w, h](int first, int count, unsigned char* into) {
        std::size_t rowBytes = std::size_t(w) * 4;
        glReadPixels(0, h - first - count, w, count, GL_RGBA, GL_UNSIGNED_BYTE, into);
        // The picture's rows run from the top; the framebuffer's from the bottom.
        std::vector<unsigned char> row(rowBytes);
        for (int y = 0; y < count / 2; ++y) {
            unsigned char* top = into + std::size_t(y) * rowBytes;
            unsigned char* bottom = into + std::size_t(count - 1 - y) * rowBytes;
            std::memcpy(row.data(), top, rowBytes);
            std::memcpy(top, bottom, rowBytes);
            std::memcpy(bottom, row.data(), rowBytes);
        }
        for (std::size_t i = 3; i < rowBytes * std::size_t(count); i += 4) into[i] = 255; // the window is opaque
    };
    nlohmann::json list = drawn().json();
    list["renderScale"] = renderScale();
    return writeScreenshotFiles(file, ScreenshotPicture{w, h, readRows}, list.dump(1) + "\n", std::cerr);
}

} // namespace app
