// Random draws, the engine log, the main-thread queue, device facts and the widgets.
#include "support/TestScenes.h"

#include "platform/render/Camera.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace engine;
using testing_support::scenesOf;

namespace {

TEST(RandomRange, DrawsFromLowerUpToButNotIncludingUpperAndTheLowerBoundWhenEqual) {
    // The fixed seed makes each run draw the same numbers, and 2000 draws over the three values 3,
    // 4 and 5 leave practically no chance of missing either end.
    Random random(42);
    bool sawLower = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int drawn = random.range(3, 6);
        ASSERT_GE(drawn, 3);
        ASSERT_LT(drawn, 6);
        sawLower |= drawn == 3;
        sawTop |= drawn == 5;
    }
    EXPECT_TRUE(sawLower && sawTop);
    EXPECT_EQ(random.range(4, 4), 4);
    // A reversed range counts as an empty one and gives its lower bound.
    EXPECT_EQ(random.range(4, 2), 4);
}

TEST(RandomRange, TheSameSeedReplaysTheSameDraws) {
    Random a(7), b(7);
    // The draws of the two generators alternate, so this also shows that neither disturbs the
    // other's sequence.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(EngineLogLines, AreKeptWholeAndHandedOutOnceEach) {
    EngineLog log;
    std::vector<std::string> sunk;
    log.setSink([&](const std::string& line) { sunk.push_back(line); });
    log.log("SETADO");
    log.log("120");
    // Taking the lines moves a mark forward: the next call gives "XP5" alone, although the sink
    // has received all three.
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{"SETADO", "120"}));
    log.log("XP5");
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{"XP5"}));
    EXPECT_EQ(sunk.size(), 3u);
}

TEST(EngineLogLines, OnlyTheLatestAreKeptWhileTheSinkGetsEveryOne) {
    EngineLog log;
    std::size_t sunk = 0;
    log.setSink([&](const std::string&) { ++sunk; });
    log.log("early");
    EXPECT_EQ(log.takeNew().size(), 1u);
    // With 25 lines more than the log keeps, the numbers 0 to 24 are pushed out and "25" becomes
    // the oldest one left.
    const std::size_t logged = EngineLog::keptLines + 25;
    for (std::size_t i = 0; i < logged; ++i) log.log(std::to_string(i));
    EXPECT_EQ(sunk, logged + 1);
    ASSERT_EQ(log.lines().size(), EngineLog::keptLines);
    EXPECT_EQ(log.lines().front(), "25");
    // "early" was pushed out too but had already been taken, so it is not counted as lost: 26
    // lines are gone and 25 are reported.
    EXPECT_EQ(log.droppedSinceTaken(), 25u);
    auto fresh = log.takeNew();
    ASSERT_EQ(fresh.size(), EngineLog::keptLines);
    EXPECT_EQ(fresh.front(), "25");
    EXPECT_EQ(fresh.back(), std::to_string(logged - 1));
    log.log("late");
    // takeNew() set the count back to zero, and the line that "late" pushes out had been taken
    // already, so it adds nothing.
    EXPECT_EQ(log.droppedSinceTaken(), 0u);
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{"late"}));
}

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    Engine engine(scenesOf({[](Engine&) {}}));
    engine.step();
    std::thread::id ranOn;
    std::thread poster([&] { engine.mainThread().post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the work is in the queue before the frame starts. It then runs on
    // this thread, so ranOn needs no lock.
    poster.join();
    engine.step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, WorkPostedWhileFramesDrainIsNeitherLostNorRunTwice) {
    MainThreadQueue queue;
    constexpr int posters = 4, postsEach = 2000;
    std::vector<int> ranPerPoster(posters, 0); // touched only by the draining thread
    std::atomic<int> posted = 0;
    std::vector<std::thread> threads;
    for (int p = 0; p < posters; ++p)
        threads.emplace_back([&, p] {
            for (int i = 0; i < postsEach; ++i) {
                queue.post([&, p] { ++ranPerPoster[std::size_t(p)]; });
                // Counted only after post() has returned. When the draining loop sees all 8000,
                // every piece is therefore in the queue or has already run, and one more drain
                // finishes the rest.
                ++posted;
            }
        });
    while (posted < posters * postsEach) queue.drain();
    for (auto& thread : threads) thread.join();
    queue.drain(); // everything posted before this call runs in it
    EXPECT_EQ(ranPerPoster, std::vector<int>(posters, postsEach));
    // Nothing is left by now; a piece of work kept after running would raise the counts here.
    queue.drain();
    EXPECT_EQ(ranPerPoster, std::vector<int>(posters, postsEach));
}

// A thread that outlives the engine keeps only a poster: what it posts once the engine has quit,
// or is gone altogether, is dropped instead of reaching freed memory.
TEST(MainThreadQueue, WorkPostedAfterTheEngineQuitOrIsGoneIsDroppedSafely) {
    auto engine = std::make_unique<Engine>(scenesOf({[](Engine&) {}}));
    engine->step();
    MainThreadQueue::Poster poster = engine->mainThread().poster();
    int ran = 0;
    // Serves as a probe: a pending lambda holds a second reference, so a use count back at 1
    // proves that the lambda was destroyed and not merely left unrun.
    auto counted = std::make_shared<int>(0);
    EXPECT_TRUE(poster.post([&ran] { ++ran; }));
    engine->step();
    EXPECT_EQ(ran, 1);

    EXPECT_TRUE(poster.post([&ran, counted] { ++ran; })); // pending when the engine quits
    engine->quit();
    EXPECT_EQ(counted.use_count(), 1) << "quitting lets go of the pending work";
    // The poster tells its caller through the return value that the work was dropped.
    EXPECT_FALSE(poster.post([&ran] { ++ran; }));
    engine->step();
    engine.reset();
    std::thread late([&] { EXPECT_FALSE(poster.post([&ran, counted] { ++ran; })); });
    late.join();
    // Of the four posts only the first ran; the second was accepted but discarded by quit, and the
    // last two were refused.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(counted.use_count(), 1);
}

TEST(DeviceFacts, ParseTheirCommandLineNames) {
    EXPECT_EQ(parseReachability("carrier"), Reachability::Carrier);
    EXPECT_EQ(parseReachability("lan"), Reachability::LocalNetwork);
    // An unknown name gives nullopt, not some default kind of network.
    EXPECT_EQ(parseReachability("wifi"), std::nullopt);
    EXPECT_EQ(parsePlatform("android"), PlatformKind::Android);
    EXPECT_EQ(toString(Reachability::None), "none");
}

struct Widgets : ::testing::Test {
    Engine engine{scenesOf({[](Engine& e) { e.createObject("W"); }})};
    // The comma expression loads the scene before looking for "W", which does not exist until
    // then. Members are initialised in the order they are declared, so engine must stay above
    // object.
    GameObject& object = (engine.loadFirstScene(), *engine.find("W"));
};

TEST_F(Widgets, ASliderClampsItsValueAndSignalsOnlyRealChanges) {
    auto& slider = object.addComponent<Slider>();
    slider.setRange(1.0f, 10.0f);
    std::vector<float> seen;
    slider.onValueChanged.add(slider, [&](float value) { seen.push_back(value); });
    slider.setValue(20.0f);
    // 12 is clamped to 10, the value already held, so no signal follows. That is why three calls
    // leave only 10 and 1 in the list.
    slider.setValue(12.0f);
    slider.setValue(-3.0f);
    EXPECT_EQ(seen, (std::vector<float>{10.0f, 1.0f}));
    slider.setRange(2.0f, 5.0f);
    // Narrowing the range moves the held value as well: 1 lies below the new lower bound and
    // becomes 2.
    EXPECT_EQ(slider.value(), 2.0f);
}

TEST_F(Widgets, AButtonRunsItsBindingsAndSkipsThoseWhoseTargetIsGone) {
    auto& button = object.addComponent<Button>();
    auto& other = engine.createObject("Other");
    auto& target = other.addComponent<Text>();
    int clicks = 0;
    // The first argument is the object the binding depends on. The first click adds 1 + 10; after
    // the other object is destroyed, the second click adds only 10, which makes 21.
    button.onClick.add(target, [&] { ++clicks; });
    button.onClick.add(button, [&] { clicks += 10; });
    button.click();
    engine.destroy(other);
    engine.step();
    button.click();
    EXPECT_EQ(clicks, 21);
}

TEST_F(Widgets, ABindingCarriesItsOwnNumberTextOrObject) {
    auto& button = object.addComponent<Button>();
    std::vector<std::string> seen;
    auto describe = [&](const BindingArgument& argument) {
        // The number is turned into an int first because to_string on a double would give
        // "1000.000000".
        if (auto* number = std::get_if<double>(&argument)) seen.push_back(std::to_string(int(*number)));
        if (auto* text = std::get_if<std::string>(&argument)) seen.push_back(*text);
        // A Ref can be empty once its object is gone, so it is tested before the name is read.
        if (auto* target = std::get_if<Ref<GameObject>>(&argument))
            seen.push_back(*target ? (*target)->name() : "gone");
    };
    button.onClick.add(button, describe, 1000.0);
    button.onClick.add(button, describe, std::string("玩家"));
    button.onClick.add(button, describe, Ref<GameObject>(object));
    button.click();
    EXPECT_EQ(seen, (std::vector<std::string>{"1000", "玩家", "W"}));
}

TEST_F(Widgets, APhysicsBodyMovesByItsVelocityInPhysicsStepsOnly) {
    auto& body = object.addComponent<PhysicsBody>();
    body.velocity = {2.0f, 0.0f, 0.0f};
    glm::quat turned(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f)));
    body.moveRotation(turned);
    engine.stepSeconds(1.0);
    // 2 units a second for one second gives 2; the tolerance leaves room for how the physics steps
    // fall within that second.
    EXPECT_NEAR(object.transform().localPosition.x, 2.0f, 0.05f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(object.transform().localRotation, turned), 1.0f, 1e-6f);
    // At time scale zero no game time passes and no physics step runs, so the body stays put
    // although its velocity is still set.
    engine.setTimeScale(0.0f);
    engine.stepSeconds(1.0);
    EXPECT_NEAR(object.transform().localPosition.x, 2.0f, 0.05f);
}

TEST(InputState, ReadsHeldKeysTouchesAndAxesWithUnknownAxesAtZero) {
    Input input;
    // An axis nobody has set reads as zero, so callers need not check whether it exists.
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    input.setAxis("Mouse X", 0.5f);
    input.setKey("w", true);
    input.setTouches({Touch{0, {10.0f, 20.0f}, {1.0f, 0.0f}, TouchPhase::Moved}});
    EXPECT_EQ(input.getAxis("Mouse X"), 0.5f);
    EXPECT_TRUE(input.getKey("w"));
    EXPECT_FALSE(input.getKey("s"));
    EXPECT_EQ(input.touchCount(), 1u);
    input.setKey("w", false);
    EXPECT_FALSE(input.getKey("w"));
}

TEST_F(Widgets, TogglesAndFieldsSignalTheirChanges) {
    auto& toggle = object.addComponent<Toggle>();
    auto& field = object.addComponent<InputField>();
    // Both widgets write into one list, so the order of signals across them is checked too. The
    // repeated setIsOn(true) changes nothing and leaves no entry.
    std::vector<std::string> seen;
    toggle.onValueChanged.add(toggle, [&](bool on) { seen.push_back(on ? "on" : "off"); });
    field.onValueChanged.add(field, [&](const std::string& text) { seen.push_back(text); });
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    field.setText("abc");
    toggle.setIsOn(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "abc", "off"}));
}

TEST_F(Widgets, ACameraProjectsThePointAheadOntoTheScreenCentre) {
    auto& camera = object.addComponent<Camera>();
    glm::vec3 centre = camera.worldToScreenPoint({0.0f, 0.0f, 10.0f});
    // 960 and 540 are half of a 1920 by 1080 screen. The z of the result is the distance ahead of
    // the camera, and y grows upwards.
    EXPECT_FLOAT_EQ(centre.x, 960.0f);
    EXPECT_FLOAT_EQ(centre.y, 540.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    glm::vec3 up = camera.worldToScreenPoint({0.0f, 1.0f, 10.0f});
    EXPECT_GT(up.y, 540.0f);
    camera.orthographic = true;
    // Without perspective the depth of 3 has no effect on the height. 5 units up reaches the top
    // edge, 540 pixels above the centre, so one unit covers 108 pixels.
    EXPECT_FLOAT_EQ(camera.worldToScreenPoint({0.0f, 5.0f, 3.0f}).y, 1080.0f);
}

} // namespace
