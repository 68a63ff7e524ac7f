// The menu scene as authored: what an empty profile shows, its controls reaching the profile
// store, a reloaded menu, and docs/menu-scene.md naming every object.
#include "scenes/GameScenes.h"
#include "scenes/MenuProfile.h"
#include "scenes/content/GameContent.h"
#include "support/SceneHelpers.h"
#include "support/TestScenes.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

using engine::Engine;
using engine::GameObject;
using profile::PlayFabLogin;

namespace {

using testing_support::collectPaths;
using testing_support::menuOfBuiltInContent;


class MenuScene : public ::testing::Test {
protected:
    MenuScene() : game(testing_support::scenesOf({menuOfBuiltInContent}), options()) {}

    // A path from a root of the loaded scene or of the objects kept across loads.
    GameObject* at(const std::string& path) {
        std::stringstream segments(path);
        std::string name;
        std::getline(segments, name, '/');
        GameObject* found = game.activeScene().findRoot(name);
        if (!found) found = game.keptScene().findRoot(name);
        while (found && std::getline(segments, name, '/')) found = found->findChild(name);
        return found;
    }
    std::string text(const std::string& path) { return at(path)->getComponent<engine::Text>()->text; }
    std::vector<std::string> shownBadges(const std::string& display) {
        std::vector<std::string> shown;
        for (auto& badge : at(display)->children())
            if (badge->activeSelf()) shown.push_back(badge->name());
        return shown;
    }

    std::vector<std::string> errors;
    Engine game;

private:
    engine::EngineOptions options() {
        engine::EngineOptions made;
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

TEST_F(MenuScene, AnEmptyProfileShowsTheNamePanelLevelOneAndNoCoins) {
    game.step();
    EXPECT_TRUE(at("Canvas/UsernamePanel")->activeSelf());
    EXPECT_EQ(text("Canvas/Username"), "玩家");
    EXPECT_EQ(text("Canvas/CoinDisplay"), "0");
    EXPECT_EQ(text("Canvas/NameDisplay"), "");
    EXPECT_EQ(shownBadges("Canvas/LevelDisplay"), std::vector<std::string>{"Level1"});
    EXPECT_EQ(shownBadges("Canvas/NextLevelDisplay"), std::vector<std::string>{"Level2"});
    EXPECT_FALSE(PlayFabLogin::playerInstance->Loggedin);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// However high the level, its badge shows: the last one stands for every level from its own up, and
// each run of levels has a face of its own, the last badge one like no other.
TEST_F(MenuScene, EveryLevelAPlayerReachesShowsABadgeAndTheHighRanksLookTheirOwn) {
    struct Case {
        int level;
        const char* current;
        const char* next;
        const char* text;
    };
    for (const Case& each : {Case{7, "Level7", "Level8", "7"}, Case{45, "Level45", "Level46", "45"},
                             Case{99, "Level99", "Level100", "99"}, Case{100, "Level100", "Level100", "100+"},
                             Case{260, "Level100", "Level100", "100+"}}) {
        Engine menu(testing_support::scenesOf({menuOfBuiltInContent}));
        menu.settings().setString("SKINSDATA", "110000000000000"); // a profile that has run before
        menu.settings().setInt("LEVEL", each.level);
        menu.step();
        auto shown = [&](const std::string& display) {
            std::vector<std::string> names;
            for (auto& badge : menu.activeScene().findRoot("Canvas")->findChild(display)->children())
                if (badge->activeSelf()) names.push_back(badge->name());
            return names;
        };
        EXPECT_EQ(shown("LevelDisplay"), std::vector<std::string>{each.current}) << each.level;
        EXPECT_EQ(shown("NextLevelDisplay"), std::vector<std::string>{each.next}) << each.level;
        GameObject* badge = menu.activeScene().findRoot("Canvas")->findChild("LevelDisplay")->findChild(each.current);
        ASSERT_NE(badge, nullptr) << each.current;
        EXPECT_EQ(badge->getComponent<engine::Text>()->text, each.text);
    }
    game.step();
    auto face = [&](int level) {
        GameObject* badge = at("Canvas/LevelDisplay/Level" + std::to_string(level));
        return std::tuple{badge->getComponent<engine::Image>()->color, badge->getComponent<engine::Text>()->color};
    };
    std::vector<std::tuple<glm::vec4, glm::vec4>> ranks; // levels 1 to 19, 20 to 39 ... 80 to 99, then 100
    for (int first = 0; first < scenes::menuLevelBadges; first += scenes::levelsARank) {
        EXPECT_EQ(face(std::max(first, 1)), face(first + scenes::levelsARank - 1)) << "the rank from level " << first;
        ranks.push_back(face(std::max(first, 1)));
    }
    ranks.push_back(face(scenes::menuLevelBadges));
    for (std::size_t i = 0; i < ranks.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(ranks[i], ranks[j]) << "ranks " << j << " and " << i;
}

// A name typed into the new player's panel and left becomes the store's name in memory (the file
// keeps no name until the log-in button stores one), shows in the top bar and closes the panel; a
// field left empty keeps the panel open.
TEST_F(MenuScene, ANameTypedIntoTheNamePanelBecomesThePlayersNameAndClosesThePanel) {
    game.step();
    auto& field = *at("Canvas/UsernamePanel/NameField")->getComponent<engine::InputField>();
    field.endEdit();
    EXPECT_TRUE(at("Canvas/UsernamePanel")->activeSelf()) << "nothing typed yet";
    field.appendText("Joana da Silva Pereira Santos");
    EXPECT_EQ(field.text(), "Joana da Silva Perei") << "the top bar's room";
    field.endEdit();
    EXPECT_EQ(PlayFabLogin::playerInstance->username, "Joana da Silva Perei");
    EXPECT_EQ(text("Canvas/Username"), "Joana da Silva Perei");
    EXPECT_FALSE(at("Canvas/UsernamePanel")->activeSelf());
    EXPECT_FALSE(game.settings().hasKey("USERNAME"));
}

TEST_F(MenuScene, TheLogInButtonAndTheAutomaticLogInToggleReachTheProfileStore) {
    game.step();
    at("Canvas/Username")->getComponent<engine::Text>()->text = "";
    at("Canvas/LoginPanel/LoginButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(game.settings().getString("USERNAME"), "玩家");
    EXPECT_EQ(text("Canvas/Username"), "玩家");

    auto& toggle = *at("Canvas/LoginPanel/AutoLoginToggle")->getComponent<engine::Toggle>();
    EXPECT_TRUE(toggle.isOn()) << "agrees with the store's AutomaticLogin at first";
    toggle.setIsOn(false);
    EXPECT_FALSE(PlayFabLogin::playerInstance->AutomaticLogin);
}

TEST_F(MenuScene, AReloadedMenuKeepsExactlyOneProfileStore) {
    game.step();
    PlayFabLogin* first = PlayFabLogin::playerInstance.get();
    game.settings().setInt("LEVEL", 4); // only the second copy reads it: the kept store starts once
    game.reloadScene();
    game.stepFrames(2);
    std::size_t stores = 0;
    for (auto* scene : {&game.activeScene(), &game.keptScene()})
        for (auto& root : scene->roots()) stores += root->getComponentsInChildren<PlayFabLogin>(true).size();
    EXPECT_EQ(stores, 1u);
    EXPECT_EQ(PlayFabLogin::playerInstance.get(), first);
    EXPECT_EQ(shownBadges("Canvas/LevelDisplay"), std::vector<std::string>{"Level1"}) << "shows the kept store's level";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuScene, AReloadedMenusControlsReachTheKeptProfileStore) {
    game.step();
    game.reloadScene();
    game.stepFrames(2);
    auto& toggle = *at("Canvas/LoginPanel/AutoLoginToggle")->getComponent<engine::Toggle>();
    toggle.setIsOn(!toggle.isOn());
    EXPECT_EQ(PlayFabLogin::playerInstance->AutomaticLogin, toggle.isOn());
    at("Canvas/LoginPanel/LoginButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(game.settings().getString("USERNAME"), "玩家");
    at("Canvas/Username")->getComponent<engine::Text>()->text = "";
    at("Canvas/LoginPanel/LoginButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(text("Canvas/Username"), "玩家") << "the kept store shows the name on the new menu's label";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A documented path may stand for several: "{A|B}" for each of A and B (within a name too: "Open{A|B}"), and "<code>"
// for each child built at that place (the item nodes, variants and models, whose names and order another test holds to
// content/items.toml). A place that was not built keeps the pattern, which then fails.
void expand(const std::string& done, const std::string& rest, const std::function<GameObject*(const std::string&)>& at,
            std::set<std::string>& paths) {
    if (rest.empty()) return void(paths.insert(done));
    std::size_t slash = rest.find('/');
    std::string segment = rest.substr(0, slash);
    std::string after = slash == std::string::npos ? "" : rest.substr(slash + 1);
    auto next = [&](const std::string& name) { expand(done.empty() ? name : done + "/" + name, after, at, paths); };
    std::size_t open = segment.find('{'), close = segment.find('}');
    if (open != std::string::npos && close != std::string::npos) {
        std::stringstream choices(segment.substr(open + 1, close - open - 1));
        for (std::string choice; std::getline(choices, choice, '|');)
            next(segment.substr(0, open) + choice + segment.substr(close + 1));
    } else if (segment.front() == '<') {
        GameObject* holder = at(done);
        if (!holder) return void(paths.insert(done + "/" + rest));
        for (auto& child : holder->children()) next(child->name());
    } else {
        next(segment);
    }
}

// The backticked paths of docs/menu-scene.md, each range "A ... B" taken whole.
std::set<std::string> documentedPaths(const std::function<GameObject*(const std::string&)>& at) {
    auto doc = std::filesystem::path(ARENA_SOURCE_DIR) / "docs" / "menu-scene.md";
    std::ifstream in(doc);
    EXPECT_TRUE(in) << "cannot read " << doc;
    std::stringstream whole;
    whole << in.rdbuf();
    std::string content = whole.str();
    std::set<std::string> paths;
    // "`P1` ... `P20`" stands for P1 to P20; "`P00` ... `P14`" keeps the width of its numbers.
    std::regex range("`([A-Za-z/]+/[A-Za-z]*?)([0-9]+)` \\.\\.\\. `[A-Za-z/]+/[A-Za-z]*?([0-9]+)`");
    for (std::sregex_iterator it(content.begin(), content.end(), range), end; it != end; ++it) {
        std::string first = (*it)[2];
        std::size_t width = first.size() > 1 && first[0] == '0' ? first.size() : 0;
        for (int n = std::stoi(first); n <= std::stoi((*it)[3]); ++n) {
            std::string number = std::to_string(n);
            paths.insert((*it)[1].str() + std::string(width > number.size() ? width - number.size() : 0, '0') + number);
        }
    }
    std::regex path("`((PlayFabLoginController|VorrelPush|Canvas|Music(?=`))[A-Za-z0-9_/{}|<>]*)`");
    for (std::sregex_iterator it(content.begin(), content.end(), path), end; it != end; ++it)
        expand("", (*it)[1], at, paths);
    return paths;
}


TEST_F(MenuScene, ItsDocumentationNamesEveryObjectByItsPath) {
    game.step();
    std::set<std::string> built;
    for (auto* scene : {&game.activeScene(), &game.keptScene()})
        for (auto& root : scene->roots()) collectPaths(*root, "", built);
    std::set<std::string> documented = documentedPaths([this](const std::string& p) { return at(p); });
    std::vector<std::string> undocumented, notBuilt;
    std::ranges::set_difference(built, documented, std::back_inserter(undocumented));
    std::ranges::set_difference(documented, built, std::back_inserter(notBuilt));
    EXPECT_EQ(notBuilt, std::vector<std::string>{});
    EXPECT_EQ(undocumented, std::vector<std::string>{})
        << "docs/menu-scene.md lists every object of the menu, and nothing else";
    EXPECT_EQ(at("Canvas/LevelDisplay")->childCount(), std::size_t(scenes::menuLevelBadges));
}

} // namespace
