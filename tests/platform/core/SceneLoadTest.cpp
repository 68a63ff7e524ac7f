// Plain, reloaded and background scene loads by build index.
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Recorder;
using testing_support::scenesOf;

namespace {

struct SceneLoads : ::testing::Test {
    // Must stay above the engine: the scene builders hold it by reference and the hooks write to
    // it, so it has to be built first and destroyed last.
    std::vector<std::string> journal;
    Engine engine{
        scenesOf({[this](Engine& e) { e.createObject("Boot").addComponent<Recorder>(journal, "boot", false); },
                  [this](Engine& e) { e.createObject("Menu").addComponent<Recorder>(journal, "menu", false); }}),
        [] {
            EngineOptions options;
            // Fewer than the eight frames the background test steps through, so the held load
            // there has time to reach its limit.
            options.asyncLoadFrames = 4;
            return options;
        }()};
    void SetUp() override { engine.step(); }
};

TEST_F(SceneLoads, APlainLoadReplacesTheSceneAtTheEndOfTheFrame) {
    engine.loadScene(1);
    // loadScene only files a request; the old scene stays usable until the step ends.
    EXPECT_NE(engine.find("Boot"), nullptr);
    engine.step();
    EXPECT_EQ(engine.find("Boot"), nullptr);
    EXPECT_NE(engine.find("Menu"), nullptr);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(engine.activeScene().name(), "Scene1");
    // The old scene is fully torn down before the new one wakes. There is no menu.start yet,
    // because the swap comes at the end of the frame and starts belong to the next one.
    std::vector<std::string> expected{"boot.awake",     "boot.onEnable", "boot.start",   "boot.onDisable",
                                      "boot.onDestroy", "menu.awake",    "menu.onEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneLoads, AReloadBuildsTheSceneAfresh) {
    // The reference tells the old object from the new one of the same name; a bare address would
    // not do, as it could be reused.
    Ref<GameObject> first(engine.find("Boot"));
    engine.reloadScene();
    engine.step();
    EXPECT_FALSE(first);
    EXPECT_NE(engine.find("Boot"), nullptr);
}

TEST_F(SceneLoads, AHeldBackgroundLoadStopsAtExactlyNineTenthsAndIsDoneOnlyOnceActivated) {
    auto load = engine.loadSceneAsync(1);
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        // Read before the step, so the first entry is the progress of a load that has not run for
        // a single frame.
        progress.push_back(load->progress());
        engine.step();
    }
    EXPECT_EQ(progress.front(), 0.0f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // Compared exactly on purpose: callers may test for 0.9 to learn that a held load is ready.
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(engine.find("Boot"), nullptr);

    load->allowSceneActivation = true;
    // Giving permission changes nothing by itself; the scene is swapped in the following step.
    EXPECT_FALSE(load->isDone());
    engine.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(engine.find("Menu"), nullptr);
    EXPECT_EQ(engine.find("Boot"), nullptr);
}

TEST_F(SceneLoads, AnUnknownBuildIndexLoadsNothing) {
    std::vector<std::string> errors;
    // Only indices 0 and 1 exist. The background load answers with null, while the plain load
    // leaves the current scene in place.
    EXPECT_EQ(engine.loadSceneAsync(7), nullptr);
    engine.loadScene(7);
    engine.step();
    EXPECT_EQ(engine.activeScene().buildIndex(), 0);
}

TEST_F(SceneLoads, ATemplateCopyWakesInsideTheCall) {
    // The builder makes the whole tree and returns its root, which instantiate then places under
    // the given parent.
    engine.registerTemplate("Prefab/Thing", [this](Engine& e) -> GameObject& {
        auto& root = e.createObject("Thing");
        e.createObject("Part", &root).addComponent<Recorder>(journal, "part", false);
        return root;
    });
    journal.clear();
    GameObject* made = engine.instantiate("Prefab/Thing", engine.find("Boot"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), engine.find("Boot"));
    // The hooks of a nested part have run by the time instantiate returns, but its start has not,
    // since no step was made.
    EXPECT_EQ(journal, (std::vector<std::string>{"part.awake", "part.onEnable"}));
    EXPECT_EQ(engine.instantiate("Prefab/Missing"), nullptr);
}

} // namespace
