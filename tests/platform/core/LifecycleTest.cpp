// The order in which the engine calls behaviour hooks.
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Recorder;
using testing_support::scenesOf;
using Journal = std::vector<std::string>;

namespace {

// Waking and enabling go object by object, parent before child, and finish for the whole scene
// before the first start. A start hook can therefore count on the other active objects being
// awake.
TEST(Lifecycle, ALoadedSceneWakesAndEnablesEverythingBeforeAnyStart) {
    Journal journal;
    Engine engine(scenesOf({[&](Engine& e) {
        auto& a = e.createObject("A");
        a.addComponent<Recorder>(journal, "a");
        e.createObject("B", &a).addComponent<Recorder>(journal, "b");
        // The object is switched off before it gets its Recorder, so the component never belongs
        // to an active object.
        e.createObject("Off").setActive(false);
        e.activeScene().findRoot("Off")->addComponent<Recorder>(journal, "off");
    }}));
    engine.step();
    Journal expected{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start", "a.update", "b.update"};
    EXPECT_EQ(journal, expected) << "the inactive object neither wakes nor starts";
}

TEST(Lifecycle, AnObjectActivatedAtRunTimeWakesInsideTheCallAndStartsBeforeItsFirstUpdate) {
    Journal journal;
    Engine engine(scenesOf({[&](Engine& e) {
        auto& off = e.createObject("Off");
        off.setActive(false);
        off.addComponent<Recorder>(journal, "off");
    }}));
    engine.step();
    // findRoot also returns inactive roots, whereas find would give null here.
    GameObject& off = *engine.activeScene().findRoot("Off");
    off.setActive(true);
    EXPECT_EQ(journal, (Journal{"off.awake", "off.onEnable"}));
    // Off and on again before any step adds a disable and an enable but no second awake. The start
    // is still pending and runs once, in the next step.
    off.setActive(false);
    off.setActive(true);
    engine.step();
    EXPECT_EQ(journal,
              (Journal{"off.awake", "off.onEnable", "off.onDisable", "off.onEnable", "off.start", "off.update"}))
        << "wake runs once, enable every time";
}

// Waking depends on the object being active, enabling and starting on the behaviour being enabled
// too. Enabling it later therefore resumes at onEnable and does not repeat the awake.
TEST(Lifecycle, ADisabledBehaviourStillWakesButDoesNotEnableOrStart) {
    Journal journal;
    Engine engine(
        scenesOf({[&](Engine& e) { e.createObject("A").addComponent<Recorder>(journal, "a").setEnabled(false); }}));
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.awake"}));
    engine.activeScene().findRoot("A")->getComponent<Recorder>()->setEnabled(true);
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.awake", "a.onEnable", "a.start", "a.update"}));
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyAtTheEndOfTheFrame) {
    Journal journal;
    Engine engine(scenesOf({[&](Engine& e) { e.createObject("A").addComponent<Recorder>(journal, "a", false); }}));
    engine.step();
    // Drops the awake, enable and start entries so that only the hooks of the destruction are
    // compared.
    journal.clear();
    engine.destroy(*engine.find("A"));
    // destroy only marks the object; its hooks run when the step reaches the end of the frame.
    EXPECT_TRUE(journal.empty());
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, AFrameRunsStartsThenPhysicsThenUpdatesThenRoutines) {
    Journal journal;
    struct Stepper : Recorder {
        using Recorder::Recorder;
        // Set once addComponent has returned, which is before start launches the routine, so the
        // routine does not meet a null log.
        Journal* log = nullptr;
        void start() override {
            Recorder::start();
            startRoutine(tick());
        }
        Routine tick() {
            for (;;) {
                co_await nextFrame();
                log->push_back("routine");
            }
        }
    };
    Engine engine(scenesOf(
        {[&](Engine& e) { e.createObject("A").addComponent<Stepper>(journal, "a", true, true).log = &journal; }}));
    // With this step length each of the two frames carries exactly one fixedUpdate, which keeps
    // the expected journal exact.
    engine.setFixedDeltaTime(1.0f / 60.0f);
    engine.stepFrames(2);
    // The routine begins inside the first frame's start and waits at once for the next frame. It
    // therefore writes a single entry, in the second frame and after that frame's update.
    Journal expected{"a.awake",  "a.onEnable",    "a.start",  "a.fixedUpdate",
                     "a.update", "a.fixedUpdate", "a.update", "routine"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, BehaviourWithoutAFrameStepIsNoLongerVisited) {
    Journal journal;
    Engine engine(scenesOf({[&](Engine& e) { e.createObject("A").addComponent<Recorder>(journal, "a", false); }}));
    engine.stepFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.update"), 0);
}

TEST(Lifecycle, AFailingHookIsReportedAndTheFrameGoesOn) {
    struct Faulty : Behaviour {
        void update() override { throw std::runtime_error("boom"); }
    };
    // Declared before the engine because the sink and the Recorder write to them by reference, so
    // they must outlive it.
    Journal journal, errors;
    EngineOptions options;
    options.errorSink = [&](const std::string& message) { errors.push_back(message); };
    Engine engine(scenesOf({[&](Engine& e) {
                      e.createObject("F").addComponent<Faulty>();
                      e.createObject("A").addComponent<Recorder>(journal, "a");
                  }}),
                  std::move(options));
    engine.step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The faulty object was created first, so an update recorded for A shows that the exception
    // did not cut the frame short.
    EXPECT_EQ(journal.back(), "a.update");
}

} // namespace
