// The boot scene (build index 0): a loading screen that loads the menu behind a progress bar,
// a percentage text, a three-slide slideshow, a vignette and a spinner. Paths: docs/boot-scene.md.
#include "scenes/GameScenes.h"

#include "loading/LoadingGame.h"
#include "loading/RotateBar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace scenes {

namespace {

constexpr int slideCount = 3;
// The menu takes about half a second to load at 60 frames a second: slides 0.15 s apart all show.
constexpr float slideSeconds = 0.15f;
constexpr float vignetteAlpha = 0.6f;
constexpr float spinnerDegreesPerSecond = 180.0f; // half a turn while the menu loads

engine::Image& addImage(engine::GameObject& object, glm::vec4 color) {
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    return image;
}

// The slides come first, so that everything after them is drawn over them.
void buildSlideshow(engine::Engine& engine, engine::GameObject& screen, loading::LoadingGame& loader) {
    for (int i = 0; i < slideCount; ++i) {
        auto& slide = engine.createObject("Background" + std::to_string(i), &screen);
        float shade = 0.2f + 0.2f * float(i);
        addImage(slide, {shade, shade, 0.3f, 1.0f});
        slide.setActive(i == 0); // the first slide shows from the start
        loader.backgroundImages.emplace_back(slide);
    }
    loader.backGroundImageAndLoop = true;
    loader.LoopTime = slideSeconds;
}

void buildProgress(engine::Engine& engine, engine::GameObject& screen, loading::LoadingGame& loader) {
    auto& bar = engine.createObject("ProgressBar", &screen);
    addImage(bar, {0.1f, 0.8f, 0.3f, 1.0f});
    bar.transform().localScale = {0.0f, loading::LoadingScreen::barHeight, 1.0f};
    loader.bar = bar;

    auto& percent = engine.createObject("PercentText", &screen);
    loader.loadingText = percent.addComponent<engine::Text>();
}

} // namespace

void buildBootScene(engine::Engine& engine) {
    auto& screen = engine.createObject("LoadingScreen");
    auto& loader = screen.addComponent<loading::LoadingGame>();
    buildSlideshow(engine, screen, loader);

    auto& vignette = engine.createObject(loading::LoadingScreen::vignetteObjectName, &screen);
    addImage(vignette, {0.0f, 0.0f, 0.0f, 1.0f});
    loader.vignetteEfectVolue = vignetteAlpha;

    buildProgress(engine, screen, loader);

    auto& spinner = engine.createObject("Spinner", &screen);
    addImage(spinner, {1.0f, 1.0f, 1.0f, 1.0f});
    spinner.addComponent<loading::RotateBar>().speed = spinnerDegreesPerSecond;
}

} // namespace scenes
