// The boot scene as authored: its loading screen shows the menu's load and hands over to the menu,
// and docs/boot-scene.md names every object with its components.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using engine::Engine;
using engine::GameObject;

namespace {

// Plays the game's own scenes from boot to menu frame by frame, and compares the boot scene's
// object tree with its documentation. The first test reads the loading screen's widgets at chosen
// frames, then checks that the menu has taken over. The second turns the document's table and the
// live tree into maps from path to component names and requires them to be equal. Lookups through
// the fixture start at the loading screen in the active scene, so they work only until the menu
// replaces it.
class BootScene : public ::testing::Test {
protected:
    BootScene() : game(scenes::gameScenes(scenes::builtInContent()), options()) {}
    engine::EngineOptions options() {
        engine::EngineOptions options;
        options.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return options;
    }
    GameObject& at(const std::string& name) { return *game.activeScene().findRoot("LoadingScreen")->findChild(name); }

    // Declared before the engine, so the list exists when the engine's error sink can first write
    // to it and outlives the engine on destruction.
    std::vector<std::string> errors;
    Engine game;
};

TEST_F(BootScene, ItsLoadingScreenShowsTheMenusLoadAndHandsOverToTheMenu) {
    game.step();
    EXPECT_EQ(game.activeScene().buildIndex(), scenes::bootSceneIndex);
    EXPECT_EQ(at("ProgressBar").transform().localScale, glm::vec3(0.0f, 0.9f, 1.0f));
    EXPECT_EQ(at("PercentText").getComponent<engine::Text>()->text, "%");
    EXPECT_FLOAT_EQ(at("VignetteEfect").getComponent<engine::Image>()->color.a, 0.6f);
    game.stepFrames(15);
    EXPECT_EQ(at("PercentText").getComponent<engine::Text>()->text, "45%");
    // With the frames before, 22 have run, which at 1/60 s each is about 0.37 s.
    game.stepFrames(6); // 0.37 s: slides change 0.15 s apart
    EXPECT_FALSE(at("Background0").activeSelf());
    EXPECT_TRUE(at("Background1").activeSelf());
    EXPECT_GT(at("Spinner").transform().localEulerDegrees().z, 0.0f);

    game.stepFrames(40);
    EXPECT_EQ(game.activeScene().buildIndex(), scenes::menuSceneIndex);
    EXPECT_NE(game.find("PlayFabLoginController"), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Path and components of each row of the table in docs/boot-scene.md.
std::map<std::string, std::string> documentedObjects() {
    auto doc = std::filesystem::path(ARENA_SOURCE_DIR) / "docs" / "boot-scene.md";
    std::ifstream in(doc);
    EXPECT_TRUE(in) << "cannot read " << doc;
    std::map<std::string, std::string> objects;
    // Only rows whose first cell is a backticked path match, so the table's heading and rule are
    // skipped. The components cell may be empty, but then needs two spaces between its bars; extra
    // padding after a name would become part of the text and break the comparison.
    std::regex row(R"(^\| `([A-Za-z0-9/]+)` \| ([A-Za-z, ]*) \|)");
    std::smatch found;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, found, row)) objects[found[1]] = found[2];
    return objects;
}

// Walks parents before children and joins component names with ", " in the order the object holds
// them, so the document must keep that order too. Siblings of the same name share one path, and
// the later one replaces the earlier entry.
void collectObjects(const GameObject& object, const std::string& prefix, std::map<std::string, std::string>& objects) {
    std::string path = prefix.empty() ? object.name() : prefix + "/" + object.name();
    std::string components;
    for (auto& component : object.components()) components += (components.empty() ? "" : ", ") + component->typeName();
    objects[path] = components;
    for (auto& child : object.children()) collectObjects(*child, path, objects);
}

TEST_F(BootScene, ItsDocumentationNamesEveryObjectByItsPathWithItsComponents) {
    game.step();
    std::map<std::string, std::string> built;
    for (auto& root : game.activeScene().roots()) collectObjects(*root, "", built);
    EXPECT_EQ(documentedObjects(), built)
        << "docs/boot-scene.md lists every object of the boot scene, and nothing else";
}

} // namespace
