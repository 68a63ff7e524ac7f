// The loading screens: the bar and the text at each frame of a load, activation in the frame the
// load is ready, the vignette, the slideshow, the scene a room screen loads, and screens that lack
// their optional parts or name no scene.
#include "loading/LoadingGame.h"
#include "loading/LoadingRoom.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using loading::LoadingGame;
using loading::LoadingRoom;
using loading::LoadingScreen;

namespace {

// Differs on each axis from what a running screen writes (y 0.9, z 1), so a bar that was never
// touched can be told from one that was.
constexpr glm::vec3 authoredBarScale{0.5f, 0.5f, 0.5f};
// The alpha of 1 differs from the 0.6 that buildScreen gives the screen, so the change of alpha
// shows.
constexpr glm::vec4 vignetteColor{0.2f, 0.3f, 0.4f, 1.0f};

// What a test's loading screen holds; scene 0 holds it, scenes 1 to 3 are empty scenes to load.
struct ScreenParts {
    bool room = false; // a LoadingRoom loading N_Scene, otherwise a LoadingGame
    // Read just when `room` is set; the LoadingGame screen goes to scene 1 whatever this says.
    int N_Scene = 2;
    bool startsActive = true;
    bool bar = true;
    bool text = true;
    bool vignette = true;      // a child "VignetteEfect"
    bool vignetteImage = true; // with an image
    bool slideshow = false;
    std::vector<bool> images = {}; // each background image's active flag as the scene has it
    float LoopTime = 2.0f;
};

struct Sample {
    glm::vec3 barScale;
    std::string text;
};

// Records the bar and the text each frame, after the screen's routine has run.
struct Sampler : Behaviour {
    Sampler(std::vector<Sample>& into, Ref<GameObject> barToRead, Ref<Text> textToRead)
        : samples(into), bar(barToRead), text(textToRead) {}
    void start() override { startRoutine(sample()); }
    // Samples before it waits, so the frame in which the sampler starts is recorded too and
    // samples[i] belongs to frame i of the load.
    Routine sample() {
        for (;;) {
            // Reads both references without a check, so the sampler suits only screens that have a
            // bar and a text.
            samples.push_back({bar->transform().localScale, text->text});
            co_await nextFrame();
        }
    }
    std::vector<Sample>& samples;
    Ref<GameObject> bar;
    Ref<Text> text;
};

// Builds scene 0 from the parts. The references of parts left out stay unset on the screen, which
// is how the tests make an incomplete one. A null `samples` means no sampler.
void buildScreen(Engine& e, const ScreenParts& parts, std::vector<Sample>* samples) {
    auto& object = e.createObject("Screen");
    LoadingScreen* screen = nullptr;
    if (parts.room) {
        auto& room = object.addComponent<LoadingRoom>();
        room.N_Scene = parts.N_Scene;
        screen = &room;
    } else {
        screen = &object.addComponent<LoadingGame>();
    }
    if (parts.bar) {
        auto& bar = e.createObject("Bar", &object);
        bar.transform().localScale = authoredBarScale;
        screen->bar = bar;
    }
    if (parts.text) screen->loadingText = e.createObject("Text", &object).addComponent<Text>();
    if (parts.vignette) {
        auto& vignette = e.createObject("VignetteEfect", &object);
        if (parts.vignetteImage) vignette.addComponent<Image>().color = vignetteColor;
    }
    screen->vignetteEfectVolue = 0.6f;
    screen->backGroundImageAndLoop = parts.slideshow;
    screen->LoopTime = parts.LoopTime;
    for (std::size_t i = 0; i < parts.images.size(); ++i) {
        auto& image = e.createObject("Image" + std::to_string(i), &object);
        image.setActive(parts.images[i]);
        screen->backgroundImages.emplace_back(image);
    }
    // Comes after the children and fields are in place, so a screen that starts inactive is
    // complete when a test switches it on.
    object.setActive(parts.startsActive);
    // Created after the screen, since each sample has to show what the screen wrote in that same
    // frame.
    if (samples) e.createObject("Sampler").addComponent<Sampler>(*samples, screen->bar, screen->loadingText);
}

class LoadingScreens : public ::testing::Test {
protected:
    // Makes a new engine and runs its first frame, so a test's own steps count from the second
    // frame. The fixture's samples, built scenes and errors are not cleared, so a test that plays
    // more than once has to clear what it compares.
    void play(ScreenParts parts, int loadFrames = 5, double frameSeconds = 1.0 / 60) {
        EngineOptions options;
        options.asyncLoadFrames = loadFrames;
        options.clock = std::make_unique<SimulatedClock>(frameSeconds);
        options.errorSink = [this](const std::string& message) { errors.push_back(message); };
        auto target = [this](int buildIndex) { return [this, buildIndex](Engine&) { built.push_back(buildIndex); }; };
        // Holds its own copy of the parts, but reads withSampler when the scene is built, so the
        // flag must be set before the engine runs.
        auto screenScene = [this, parts](Engine& e) { buildScreen(e, parts, withSampler ? &samples : nullptr); };
        // The position in this list is the build index: the screen is scene 0 and the recording
        // targets are 1 to 3.
        engine = std::make_unique<Engine>(testing_support::scenesOf({screenScene, target(1), target(2), target(3)}),
                                          std::move(options));
        engine->step();
        startedAt = engine->time().time;
    }
    void playWithoutSampler(ScreenParts parts, int loadFrames = 5, double frameSeconds = 1.0 / 60) {
        // Stays off for the rest of the test, also for later calls of play.
        withSampler = false;
        play(std::move(parts), loadFrames, frameSeconds);
    }
    // Valid only while scene 0 is active, because the scenes that get loaded hold no "Screen";
    // part() and shownImages() depend on it too.
    GameObject& screen() { return *engine->activeScene().findRoot("Screen"); }
    GameObject& part(const std::string& name) { return *screen().findChild(name); }
    int scene() { return engine->activeScene().buildIndex(); }
    // Walks Image0, Image1 and so on up to the first missing number, in the order buildScreen
    // named them. It reads each image's own flag, not whether its parents are active.
    std::vector<bool> shownImages() {
        std::vector<bool> shown;
        for (int i = 0; auto* image = screen().findChild("Image" + std::to_string(i)); ++i)
            shown.push_back(image->activeSelf());
        return shown;
    }

    bool withSampler = true;
    std::vector<Sample> samples;
    std::vector<int> built; // the scenes 1 to 3, each time one is built
    std::vector<std::string> errors;
    std::unique_ptr<Engine> engine;
    double startedAt = 0.0;
};

TEST_F(LoadingScreens, TheBarAndTextFollowTheProgressAndActivationComesInTheFrameOfNineTenths) {
    play({}, 5); // progress 0, 0.18, 0.36, 0.54, 0.72, then 0.9 in the sixth frame
    // With the frame run by play this makes five, and the progress stands at 4 * 0.18 = 0.72.
    engine->stepFrames(4);
    EXPECT_EQ(scene(), 0) << "held back until the load is ready";
    engine->step();
    EXPECT_EQ(scene(), 1) << "the new scene replaces the screen at the end of the frame of 0.9";

    struct Expected {
        float barX;
        const char* text;
    };
    // The bar's x is the progress itself until 0.9, where it jumps to full while the text still
    // says 90%. At zero the number is left out and the percent sign stands alone.
    std::vector<Expected> expected{{0.0f, "%"},    {0.18f, "18%"}, {0.36f, "36%"},
                                   {0.54f, "54%"}, {0.72f, "72%"}, {1.0f, "90%"}};
    ASSERT_EQ(samples.size(), expected.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_FLOAT_EQ(samples[i].barScale.x, expected[i].barX) << "frame " << i;
        EXPECT_FLOAT_EQ(samples[i].barScale.y, 0.9f) << "frame " << i;
        EXPECT_FLOAT_EQ(samples[i].barScale.z, 1.0f) << "frame " << i;
        EXPECT_EQ(samples[i].text, expected[i].text) << "frame " << i;
    }
    EXPECT_TRUE(engine->log().lines().empty()) << "the bar logs nothing";
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoadingScreens, TheVignetteTakesItsAlphaAtStartAndKeepsItsColour) {
    play({});
    glm::vec4 color = part("VignetteEfect").getComponent<Image>()->color;
    EXPECT_EQ(color, glm::vec4(vignetteColor.r, vignetteColor.g, vignetteColor.b, 0.6f));
}

TEST_F(LoadingScreens, LoadingCompletesWithoutTheOptionalParts) {
    struct Case {
        const char* what;
        ScreenParts parts;
        std::size_t errors;
    };
    std::vector<Case> cases{
        {"no percentage text", {.text = false}, 0},
        {"no VignetteEfect child", {.vignette = false}, 0},
        {"a VignetteEfect child without an image", {.vignetteImage = false}, 0},
        {"an empty slideshow", {.slideshow = true}, 0},
        {"none of them", {.text = false, .vignette = false, .slideshow = true}, 0},
        {"no bar: told, and the text alone shows the progress", {.bar = false}, 1},
    };
    for (auto& each : cases) {
        // The list belongs to the fixture and would otherwise still hold the messages of the case
        // before.
        errors.clear();
        playWithoutSampler(each.parts);
        // Without the text there is no "Text" child to look up. With it, play's frame and two more
        // reach the third frame, at 2 * 0.18 = 0.36.
        if (each.parts.text) {
            engine->stepFrames(2);
            EXPECT_EQ(part("Text").getComponent<Text>()->text, "36%") << each.what;
        }
        // Well past the sixth frame, in which the load is ready. The error count then covers the
        // whole load, so a missing bar must be told once and not in every frame.
        engine->stepFrames(10);
        EXPECT_EQ(scene(), 1) << each.what;
        EXPECT_EQ(errors.size(), each.errors) << each.what;
    }
}

TEST_F(LoadingScreens, TheSlideshowShowsEachImageOnceLoopTimeApartAndTheLastOneStays) {
    // Quarter-second frames add up exactly; the load takes far longer than the slideshow.
    playWithoutSampler({.slideshow = true, .images = {false, true, false}, .LoopTime = 2.0f}, 1000, 0.25);
    struct Moment {
        double seconds; // since the screen started
        std::vector<bool> shown;
    };
    // Each change is checked one frame before it is due and in its own frame: 1.75 and 2.0, 3.75
    // and 4.0, 5.75 and 6.0. The scene's own choice, Image1, holds for the first LoopTime, then
    // the show begins at Image0. The times must ascend, as one engine runs through them all.
    for (auto& [seconds, shown] :
         {Moment{1.75, {false, true, false}}, Moment{2.0, {true, false, false}}, Moment{3.75, {true, false, false}},
          Moment{4.0, {false, true, false}}, Moment{5.75, {false, true, false}}, Moment{6.0, {false, false, true}},
          Moment{20.0, {false, false, true}}}) {
        while (engine->time().time - startedAt < seconds) engine->step();
        EXPECT_EQ(shownImages(), shown) << "at " << seconds << " s";
    }
}

TEST_F(LoadingScreens, WithTheSlideshowClearedTheImagesStayAsTheSceneHasThem) {
    playWithoutSampler({.slideshow = false, .images = {false, true, true}, .LoopTime = 2.0f}, 1000, 0.25);
    // Five times the LoopTime, yet only 40 of the 1000 load frames, so a running slideshow would
    // have shown and the screen is still there to look at.
    engine->stepSeconds(10.0);
    EXPECT_EQ(shownImages(), (std::vector<bool>{false, true, true}));
}

TEST_F(LoadingScreens, ARoomScreenLoadsTheSceneItsNSceneNamedWhenItStarted) {
    // Scene 3 is set at build time and again after the start, scene 2 only in between, so ending
    // in scene 2 proves when the field is read.
    playWithoutSampler({.room = true, .N_Scene = 3, .startsActive = false});
    auto& room = *screen().getComponent<LoadingRoom>();
    room.N_Scene = 2; // the room menu picks the scene, then switches the screen on
    screen().setActive(true);
    engine->step();
    room.N_Scene = 3; // too late: the screen has started
    engine->stepFrames(10);
    EXPECT_EQ(scene(), 2);
}

TEST_F(LoadingScreens, ACallWhileALoadIsUnderWayWatchesThatLoadAndStartsNoOther) {
    playWithoutSampler({.room = true, .N_Scene = 3, .startsActive = false});
    auto& room = *screen().getComponent<LoadingRoom>();
    // Both calls come before any further frame, on a screen the test leaves switched off. The
    // second asks for another scene, so a load of its own would show up in `built`.
    room.loadingGame(2); // a button bound to the operation, pressed twice before the next frame
    room.loadingGame(3);
    engine->stepFrames(20);
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(built, (std::vector<int>{2})) << "one load, one scene change";
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoadingScreens, ABuildIndexThatNamesNoSceneIsReportedAndTheScreenStaysUp) {
    // The scenes go from 0 to 3, so 9 names none. At a LoopTime of 0.5 the images change at 0.5 s
    // and 1.0 s, and by 2.0 s the last one has long been showing.
    playWithoutSampler({.room = true, .N_Scene = 9, .slideshow = true, .images = {false, false}, .LoopTime = 0.5f});
    engine->stepSeconds(2.0);
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(screen().activeInHierarchy());
    EXPECT_EQ(part("Bar").transform().localScale, authoredBarScale) << "nothing to watch, so the bar is left alone";
    EXPECT_EQ(shownImages(), (std::vector<bool>{false, true})) << "the slideshow goes on";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("9"), std::string::npos) << errors[0];
}

} // namespace
