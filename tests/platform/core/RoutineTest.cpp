// Timed routines and scaled time.
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::scenesOf;

namespace {

// Waits three times and notes the scaled time of each resumption. Registering the routine under a
// name lets the tests start it with a string, with a new routine object made by the lambda for
// each start.
struct Ticker : Behaviour {
    std::vector<double> resumedAt;
    double waitSeconds_ = 1.0;
    Ticker() {
        registerRoutine("Tick", [this] { return tick(); });
    }
    Routine tick() {
        for (int i = 0; i < 3; ++i) {
            co_await waitSeconds(waitSeconds_);
            resumedAt.push_back(engine().time().time);
        }
    }
};

struct Routines : ::testing::Test {
    // Scene 0 holds the ticker; scene 1 is empty and serves only as the target of the load test.
    Engine engine{scenesOf({[](Engine& e) { e.createObject("T").addComponent<Ticker>(); }, [](Engine&) {}})};
    // Looks the object up on each call and dereferences without a check, so it may only be used
    // while T is active and alive.
    Ticker& ticker() { return *engine.find("T")->getComponent<Ticker>(); }
    void SetUp() override { engine.step(); }
};

TEST_F(Routines, AWaitOfSecondsResumesOnTheFirstFrameItIsOver) {
    double startedAt = engine.time().time;
    ticker().startRoutine("Tick");
    engine.stepSeconds(3.5);
    ASSERT_EQ(ticker().resumedAt.size(), 3u);
    // The resumptions are expected 1, 2 and 3 seconds after the start. The narrow tolerance also
    // shows that one wait adds no delay to the next.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticker().resumedAt[i] - startedAt, i + 1.0, 1e-6);
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsButNotFrameWaits) {
    struct FrameCounter : Behaviour {
        int frames = 0;
        Routine count() {
            for (;;) {
                co_await nextFrame();
                ++frames;
            }
        }
    };
    auto& counter = engine.createObject("C").addComponent<FrameCounter>();
    // The routine runs up to its first nextFrame inside this call without counting, so 300 frames
    // give exactly 300.
    counter.startRoutine(counter.count());
    ticker().startRoutine("Tick");
    engine.setTimeScale(0.0f);
    engine.stepFrames(300);
    EXPECT_TRUE(ticker().resumedAt.empty());
    EXPECT_EQ(counter.frames, 300);
    engine.setTimeScale(1.0f);
    // Just over one second completes the first wait but not the second, hence a single entry.
    engine.stepSeconds(1.01);
    EXPECT_EQ(ticker().resumedAt.size(), 1u);
}

TEST_F(Routines, ARoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    ticker().startRoutine("Tick");
    engine.find("T")->setActive(false);
    // Two seconds is longer than the one-second wait, so a routine that was still alive would have
    // left an entry.
    engine.stepSeconds(2);
    // T is inactive now, so it has to be reached through findRoot.
    engine.activeScene().findRoot("T")->setActive(true);
    engine.stepSeconds(2);
    EXPECT_TRUE(ticker().resumedAt.empty()) << "reactivation does not bring a stopped routine back";
    ticker().startRoutine("Tick");
    engine.destroy(*engine.find("T"));
    engine.stepSeconds(2); // resuming a routine of a freed behaviour would be caught by the sanitizers
}

TEST_F(Routines, ARoutineStartsRunningInsideTheCallUpToItsFirstWait) {
    struct Immediate : Behaviour {
        int steps = 0;
        Routine run() {
            ++steps;
            co_await waitSeconds(1);
            ++steps;
        }
    };
    auto& immediate = engine.createObject("I").addComponent<Immediate>();
    immediate.startRoutine(immediate.run());
    EXPECT_EQ(immediate.steps, 1);
    // An unregistered name throws instead of being ignored.
    EXPECT_THROW(immediate.startRoutine("Missing"), std::logic_error);
}

TEST_F(Routines, TheTimeScaleSurvivesASceneLoad) {
    engine.setTimeScale(0.0f);
    engine.loadScene(1);
    // The load takes effect in this step. The next step is the one measured, so the clock readings
    // belong wholly to the new scene.
    engine.step();
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    double before = engine.time().time;
    engine.step();
    EXPECT_EQ(engine.time().time, before);
    EXPECT_EQ(engine.time().deltaTime, 0.0f);
    EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f);
}

TEST_F(Routines, PhysicsStepsFollowScaledTime) {
    struct Physics : Behaviour {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto& physics = engine.createObject("P").addComponent<Physics>();
    engine.step(); // starts
    // Discards physics steps made during the starting frame; one second at 0.02 s then gives
    // exactly 50.
    physics.steps = 0;
    engine.stepSeconds(1.0);
    EXPECT_EQ(physics.steps, 50) << "0.02 s steps";
    engine.setTimeScale(0.0f);
    engine.stepSeconds(1.0);
    EXPECT_EQ(physics.steps, 50);
}

} // namespace
