// What LoadingGame and LoadingRoom share: a screen that loads a scene in the background as soon as
// it starts, shows the progress on a bar and in an optional percentage text, runs an optional
// slideshow and dims a vignette, and lets the new scene replace the current one once it is loaded.
#pragma once

#include "platform/core/AsyncLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Widgets.h"

#include <memory>
#include <vector>

namespace loading {

class LoadingScreen : public engine::Behaviour {
public:
    static constexpr char vignetteObjectName[] = "VignetteEfect"; // direct child whose image is dimmed
    static constexpr float barHeight = 0.9f;                      // the bar's y scale, always

    // Set in the scene; the behaviour gives them no values of its own.
    engine::Ref<engine::GameObject> bar;   // the progress bar: its local x scale is the progress
    engine::Ref<engine::Text> loadingText; // shows the percentage; may be left unset
    bool backGroundImageAndLoop = false;   // whether to run the background slideshow
    float LoopTime = 0.0f;                 // seconds each slide waits before it shows
    // The slideshow's images, in order.
    std::vector<engine::Ref<engine::GameObject>> backgroundImages;
    float vignetteEfectVolue = 0.0f; // alpha the vignette image gets at start, 0 to 1

    void describe(engine::Fields& fields) const override;

    // Activates this screen's object and starts Loading(sceneNo).
    void loadingGame(int sceneNo);

    // Drives the load of build index sceneNo, one step a frame, until the new scene takes over.
    // A screen runs one load: once it is under way, a later call watches that load.
    engine::Routine Loading(int sceneNo);
    // Shows each background image in turn, LoopTime seconds apart, once; the last one stays.
    engine::Routine transitionImage();

protected:
    // The build index loaded at start.
    virtual int sceneAtStart() const = 0;
    void start() override;

private:
    void takeVignette();
    void showProgress(float progress);
    void setBarScale(float x);

    std::shared_ptr<engine::AsyncLoad> async; // the running load; empty until it started
    engine::Ref<engine::Image> vignetteEfect; // the image of the child "VignetteEfect", found at start
};

} // namespace loading
