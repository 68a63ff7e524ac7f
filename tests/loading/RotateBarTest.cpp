// The spinner turns at its speed per second of frame time, whatever the frame rate.
#include "loading/RotateBar.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

// Runs a spinner on a simulated clock and checks that it turned by speed times elapsed time about
// z, with x and y left at zero.
TEST(RotateBar, TurnsItsSpeedInDegreesPerSecondAboutItsLocalZWhateverTheFrameRate) {
    struct Case {
        double frameSeconds;
        long frames;
        std::optional<float> speed; // empty: the behaviour's own default
        float degrees;
    };
    // Frames times frame length gives the elapsed time: 30 of 1/30 s and 60 of 1/60 s are both one
    // second and must give the same 3 degrees, while 12 of 1/24 s is half a second and at 90
    // degrees per second gives 45.
    for (auto [frameSeconds, frames, speed, degrees] :
         {Case{1.0 / 30, 30, {}, 3.0f}, Case{1.0 / 60, 60, {}, 3.0f}, Case{1.0 / 60, 120, {}, 6.0f},
          Case{1.0 / 24, 12, 90.0f, 45.0f}}) {
        EngineOptions options;
        options.clock = std::make_unique<SimulatedClock>(frameSeconds);
        Engine engine(testing_support::scenesOf({[wanted = speed](Engine& e) {
                          auto& spinner = e.createObject("Spinner").addComponent<loading::RotateBar>();
                          if (wanted) spinner.speed = *wanted;
                      }}),
                      std::move(options));
        engine.stepFrames(frames);
        glm::vec3 turned = engine.find("Spinner")->transform().localEulerDegrees();
        EXPECT_NEAR(turned.z, degrees, 1e-3) << frames << " frames of " << frameSeconds << " s";
        EXPECT_NEAR(turned.x, 0.0f, 1e-4);
        EXPECT_NEAR(turned.y, 0.0f, 1e-4);
    }
}

} // namespace
