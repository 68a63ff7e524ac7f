// The shared loading-screen algorithm of LoadingGame and LoadingRoom.
#include "loading/LoadingScreen.h"

#include "loading/ProgressText.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace loading {

void LoadingScreen::describe(engine::Fields& fields) const {
    fields.add("bar", bar)
        .add("loadingText", loadingText)
        .add("backGroundImageAndLoop", backGroundImageAndLoop)
        .add("LoopTime", LoopTime)
        .add("backgroundImages", backgroundImages)
        .add("vignetteEfectVolue", vignetteEfectVolue);
}

void LoadingScreen::start() {
    if (!bar)
        engine().reportError(typeName() + " on \"" + gameObject().name() +
                             "\" has no bar: only its text shows the progress");
    loadingGame(sceneAtStart());
    takeVignette();
    if (backGroundImageAndLoop) startRoutine(transitionImage());
}

void LoadingScreen::loadingGame(int sceneNo) {
    gameObject().setActive(true);
    startRoutine(Loading(sceneNo));
}

void LoadingScreen::takeVignette() {
    engine::GameObject* child = gameObject().findChild(vignetteObjectName);
    if (!child) return;
    vignetteEfect = child->getComponent<engine::Image>();
    if (vignetteEfect) vignetteEfect->color.a = vignetteEfectVolue;
}

// A screen runs one load: once one is under way, a later call watches it instead of starting
// another, whatever build index it names. With no scene under that build index the engine reports
// it and gives no load: the routine ends and the screen stays up, its slideshow and spinner going on.
engine::Routine LoadingScreen::Loading(int sceneNo) {
    if (!async) {
        async = engine().loadSceneAsync(sceneNo);
        if (!async) co_return;
        async->allowSceneActivation = false;
    }
    while (!async->isDone()) {
        showProgress(async->progress());
        // A held-back load stops at exactly 0.9 once the scene is ready. The text was written
        // first, so it reads 90% while the bar is already full.
        if (async->progress() == 0.9f) {
            setBarScale(1.0f);
            async->allowSceneActivation = true;
        }
        co_await engine::nextFrame();
    }
}

void LoadingScreen::showProgress(float progress) {
    setBarScale(progress);
    if (!loadingText) return;
    float shown = bar ? bar->transform().localScale.x : progress;
    loadingText->text = percentText(shown);
}

void LoadingScreen::setBarScale(float x) {
    if (bar) bar->transform().localScale = {x, barHeight, 1.0f};
}

engine::Routine LoadingScreen::transitionImage() {
    for (std::size_t i = 0; i < backgroundImages.size(); ++i) {
        co_await engine::waitSeconds(LoopTime);
        for (auto& image : backgroundImages)
            if (image) image->setActive(false);
        if (backgroundImages[i]) backgroundImages[i]->setActive(true);
    }
}

} // namespace loading
