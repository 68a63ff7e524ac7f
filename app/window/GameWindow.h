// The desktop window: each frame it hands the mouse and keyboard to the engine, steps the engine
// once, and draws the 3D world through the scene's camera, the laid-out screens (F1 shows the object
// inspector over them) and, in the
// menu, the dressed character, all with OpenGL 3.3 core. Off screen (for screenshots) it draws the
// same way into an unseen window of SDL's offscreen driver, which needs no display.
#pragma once

#include "platform/render/DrawnItems.h"
#include "platform/render/RenderScale.h"
#include "app/window/WindowInput.h"

#include <chrono>
#include <optional>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct SDL_Window;
struct ImGuiContext;

namespace engine {
class Engine;
class PictureShelf;
class ScreenRenderer;
class Renderer;
} // namespace engine

namespace app {
using engine::DrawnItem;
using engine::DrawnItems;
using engine::DrawnRect;


class SceneView;
class WorldView;
class SdlAudioOutput;
class ScreenView;

struct WindowOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    // The share of the screen's resolution (each way) the 3D world is drawn at; when left out, on
    // screen it follows the frame times (engine::RenderScale), off screen it is 1.
    std::optional<float> renderScale;
};

// The window or its OpenGL context could not be made (no display, no OpenGL 3.3): the message says which.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameWindow {
public:
    GameWindow(engine::Engine& engine, const WindowOptions& options); // throws WindowError
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: events, input, the engine's step, `stepped` and, when `draw` and `stepped` does not
    // answer false, the picture. False once the person closed the window.
    bool frame(bool draw = true, const std::function<bool()>& stepped = {});
    // Shows the engine's current frame without stepping it (for a session that steps the engine
    // itself): events, input and the picture. False once the person closed the window.
    bool show();
    // The last drawn frame as a PNG, and beside it FILE.json: what was drawn where. Tells failures on stderr.
    bool writeScreenshot(const std::filesystem::path& file) const;
    // What the last frame drew where: the records of its draw lists.
    const DrawnItems& drawn() const;
    // The page's side of the window's attention (the browser build): whether it is shown and focused,
    // and whether a phone holds it upright. The next frames hand it to the engine.
    void attend(bool focused, bool upright) { input_.attend(focused, upright); }
    // The share of the screen's resolution the world is drawn at, as chosen so far.
    float renderScale() const { return renderScale_.scale(); }

private:
    void openWindow();
    void release();
    bool handleEvents();
    void followWindowSize();
    float pixelRatio(int pixelsWide, int pointsWide) const;
    void followTextInput();
    void draw(bool shown);
    void timeFrame();
    void drawInspector();

    engine::Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // the OpenGL context
    bool videoStarted_ = false;
    ImGuiContext* imgui_ = nullptr;
    bool imguiBackends_ = false;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::ScreenRenderer> screenRenderer_; // the screens' and the inspector's ImGui frame
    std::unique_ptr<engine::PictureShelf> pictures_; // the items' card pictures, each made once
    std::unique_ptr<SceneView> sceneView_;
    bool inspectorShown_ = false; // F1: the object inspector for testers, over the screens
    DrawnItems inspected_;        // what the inspector drew; not part of the player's screen
    std::unique_ptr<WorldView> worldView_;
    std::unique_ptr<ScreenView> screenView_;
    std::unique_ptr<SdlAudioOutput> audio_; // on screen only: a screenshot is silent
    WindowInput input_;
    engine::RenderScale renderScale_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    const void* textInputAt_ = nullptr; // the field the input method's window was last placed under
};

} // namespace app
