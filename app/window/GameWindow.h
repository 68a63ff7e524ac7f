// The desktop window: each frame it hands the mouse and keyboard to the engine, steps the engine
// once, and draws the scene graph's widgets and the arena. Off screen it draws into a picture in
// memory with SDL's software renderer, so it needs no display.
#pragma once

#include "app/window/DrawnItems.h"
#include "app/window/WindowInput.h"

#include <filesystem>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct ImGuiContext;

namespace engine {
class Engine;
}

namespace app {

class ImGuiSdlRenderer;
class SceneView;
class ArenaView;

struct WindowOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
};

class GameWindow {
public:
    GameWindow(engine::Engine& engine, const WindowOptions& options); // throws when no window can be made
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool frame(); // false once the person closed the window
    // The last frame as a PNG, and beside it FILE.json: what was drawn where. Tells failures on stderr.
    bool writeScreenshot(const std::filesystem::path& file) const;
    const DrawnItems& drawn() const { return drawn_; }

private:
    bool handleEvents();
    void draw();

    engine::Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // off screen only
    SDL_Renderer* renderer_ = nullptr;
    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<ImGuiSdlRenderer> imguiRenderer_;
    std::unique_ptr<SceneView> sceneView_;
    std::unique_ptr<ArenaView> arenaView_;
    WindowInput input_;
    DrawnItems drawn_;
};

} // namespace app
