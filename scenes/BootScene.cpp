// The boot scene (build index 0): a loading screen that fills the screen and loads the menu behind
// a progress bar across the bottom, a percentage text, a three-slide slideshow of arenas under the
// game's title, a vignette and a spinner. Paths: docs/boot-scene.md.
#include "scenes/GameScenes.h"

#include "loading/LoadingGame.h"
#include "loading/RotateBar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "scenes/ArenaPicture.h"
#include "scenes/content/GameContent.h"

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

// Covers the whole screen, notch included.
void fillScreen(engine::GameObject& object) { engine::fillParent(object).ignoresSafeArea = true; }

// The slides come first, so that everything after them is drawn over them. Each shows an arena of
// the rooms (the dearest first), kept under "slide/<n>"; a plain colour where there are no rooms.
void buildSlideshow(engine::Engine& engine, engine::GameObject& screen, loading::LoadingGame& loader,
                    const GameContent& content) {
    const glm::vec4 slideColours[slideCount] = {
        {0.16f, 0.28f, 0.45f, 1.0f}, {0.42f, 0.26f, 0.18f, 1.0f}, {0.20f, 0.40f, 0.26f, 1.0f}};
    const std::size_t rooms = content.rooms.size();
    for (int i = 0; i < slideCount; ++i) {
        auto& slide = engine.createObject("Background" + std::to_string(i), &screen);
        if (rooms == 0) addImage(slide, slideColours[i]);
        else addArenaPicture(slide, "slide/" + std::to_string(i), content.rooms[(rooms - 1 - std::size_t(i) % rooms)]);
        fillScreen(slide);
        slide.setActive(i == 0); // the first slide shows from the start
        loader.backgroundImages.emplace_back(slide);
    }
    loader.backGroundImageAndLoop = true;
    loader.LoopTime = slideSeconds;
}

// Reference pixels of the 1920x1080 canvas.
constexpr float barMargin = 120.0f;
constexpr float barThickness = 36.0f;
constexpr float barLift = 90.0f; // the bar's bottom edge above the screen's

// The bar runs across the bottom over a dark track; the percentage stands above its right end, the
// title above its left end and the spinner between them.
void buildProgress(engine::Engine& engine, engine::GameObject& screen, loading::LoadingGame& loader) {
    auto& track = engine.createObject("ProgressTrack", &screen);
    addImage(track, {0.05f, 0.06f, 0.08f, 0.85f});
    engine::placeRect(track, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -barLift + 6.0f},
                      {-2.0f * barMargin + 12.0f, barThickness + 12.0f});

    auto& bar = engine.createObject("ProgressBar", &screen);
    addImage(bar, {0.1f, 0.8f, 0.3f, 1.0f});
    bar.transform().localScale = {0.0f, loading::LoadingScreen::barHeight, 1.0f};
    engine::placeRect(bar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -barLift}, {-2.0f * barMargin, barThickness});
    loader.bar = bar;

    auto& percent = engine.createObject("PercentText", &screen);
    loader.loadingText = percent.addComponent<engine::Text>();
    engine::placeAt(percent, {1.0f, 1.0f}, {-barMargin, -barLift - barThickness - 24.0f}, {240.0f, 64.0f});

    auto& title = engine.createObject("Title", &screen);
    title.addComponent<engine::Text>(); // its text comes from content/strings.toml
    engine::placeAt(title, {0.0f, 1.0f}, {barMargin, -barLift - barThickness - 24.0f}, {420.0f, 64.0f});
}

} // namespace

void buildBootScene(engine::Engine& engine, const GameContent& content) {
    auto& screen = engine.createObject("LoadingScreen");
    auto& loader = screen.addComponent<loading::LoadingGame>();
    engine::addCanvas(screen);
    buildSlideshow(engine, screen, loader, content);

    auto& vignette = engine.createObject(loading::LoadingScreen::vignetteObjectName, &screen);
    addImage(vignette, {0.0f, 0.0f, 0.0f, 1.0f});
    fillScreen(vignette);
    loader.vignetteEfectVolue = vignetteAlpha;

    buildProgress(engine, screen, loader);

    auto& gameTitle = engine.createObject("GameTitle", &screen); // the game's name, large, over the slides
    gameTitle.addComponent<engine::Text>().text = "Arena";
    engine::placeAt(gameTitle, {0.5f, 0.4f}, {0.0f, 0.0f}, {1400.0f, 260.0f});

    auto& spinner = engine.createObject("Spinner", &screen);
    addImage(spinner, {1.0f, 1.0f, 1.0f, 1.0f}).sprite = "ring";
    spinner.addComponent<loading::RotateBar>().speed = spinnerDegreesPerSecond;
    engine::placeAt(spinner, {0.5f, 1.0f}, {0.0f, -barLift - barThickness - 56.0f}, {56.0f, 56.0f});
}

} // namespace scenes
