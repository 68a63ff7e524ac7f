// The strings table: every control of every scene reads a label a player understands (never its
// object's name), and a table that names nothing, names a control that has a label already or holds
// something other than text is refused at start with its file and line.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include "app/ObjectPath.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "support/SceneHelpers.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

using engine::GameObject;

namespace {

using testing_support::lineOf;

// What a person reads on a control: its own text, else the first text among its children.
std::string labelOf(const GameObject& object) {
    // An empty text of its own counts as none, so the search goes on to the children.
    if (auto* own = object.getComponent<engine::Text>(); own && !own->text.empty()) return own->text;
    // Looks one level down and no further: a text nested deeper does not count as the control's
    // label. Among several children, the first with a non-empty text wins.
    for (auto& child : object.children())
        if (auto* text = child->getComponent<engine::Text>(); text && !text->text.empty()) return text->text;
    return "";
}

// Walks the tree depth first and appends one line per faulty control, with its path and the
// reason. It adds to the list and never clears it, so several scenes can share one.
void collectUnlabelled(const GameObject& object, std::vector<std::string>& unlabelled) {
    bool control = object.getComponent<engine::Button>() || object.getComponent<engine::Toggle>();
    std::string label = control ? labelOf(object) : "";
    // A label equal to the object's name is rejected too: a button named "OpenAccount" that reads
    // "OpenAccount" shows an internal name rather than words for a player.
    if (control && (label.empty() || label == object.name()))
        unlabelled.push_back(app::objectPath(object) + (label.empty() ? " reads nothing" : " reads its name"));
    // Children are visited whether or not this object is a control, since controls may sit at any
    // depth.
    for (auto& child : object.children()) collectUnlabelled(*child, unlabelled);
}

TEST(SceneStrings, EveryButtonAndToggleOfEverySceneReadsALabelThatIsNotItsName) {
    engine::Engine game(scenes::gameScenes(scenes::builtInContent()));
    std::vector<std::string> unlabelled;
    // The kept scene stays alongside the active one, so every call looks through it again and can
    // report the same control more than once. The duplicates are removed before the result is
    // printed.
    auto look = [&] {
        for (auto* scene : {&game.activeScene(), &game.keptScene()})
            for (auto& root : scene->roots()) collectUnlabelled(*root, unlabelled);
    };
    // One step shows the first scene. The 40 frames after it lead to the menu, which the assertion
    // confirms before the menu is searched.
    game.step();
    look();
    game.stepFrames(40);
    ASSERT_EQ(game.activeScene().buildIndex(), scenes::menuSceneIndex);
    game.activeScene().findRoot("Canvas")->findChild("CoinPanel")->setActive(true); // labels its packs when enabled
    look();
    for (int scene : scenes::playSceneIndexes) {
        // Scene 2 is loaded with room 0 and the other play scenes with room 2. The check after
        // loading makes sure the game is still in the scene meant, so that no scene is skipped
        // unnoticed.
        game.settings().setInt("ROOM", scene == 2 ? 0 : 2);
        game.loadScene(scene);
        game.stepFrames(2);
        ASSERT_EQ(game.activeScene().buildIndex(), scene);
        look();
    }
    // Sorting puts equal lines side by side, which std::unique needs to drop them.
    std::sort(unlabelled.begin(), unlabelled.end());
    unlabelled.erase(std::unique(unlabelled.begin(), unlabelled.end()), unlabelled.end());
    std::string all;
    for (const auto& line : unlabelled) all += "\n  " + line;
    EXPECT_TRUE(unlabelled.empty()) << unlabelled.size() << " controls a player cannot read:" << all;
}

// Guards the other side of the table: texts that a scene or its code sets itself must come through
// unchanged when the labels are applied.
TEST(SceneStrings, TheSystemsOwnTextsStayAsTheyAre) {
    engine::Engine game(scenes::gameScenes(scenes::builtInContent()));
    game.stepFrames(41);
    ASSERT_EQ(game.activeScene().buildIndex(), scenes::menuSceneIndex);
    game.activeScene().findRoot("Canvas")->findChild("CoinPanel")->setActive(true);
    // Each entry is "parent/text object", split at the slash: "gold1000/Gold1000" finds the child
    // gold1000 of the panel, then Gold1000 inside it. The panel was enabled above because the
    // packs get their texts at that moment.
    for (const char* pack : {"gold1000/Gold1000", "gold5000/Gold5000", "gold10000/Gold10000", "gold100000/Gold100000"})
        EXPECT_EQ(game.activeScene().findRoot("Canvas")->findChild("CoinPanel")->findChild(std::string(pack).substr(0, std::string(pack).find('/')))->findChild(std::string(pack).substr(std::string(pack).find('/') + 1))->getComponent<engine::Text>()->text, "看视频得奖励");
    game.loadScene(2);
    game.step();
    auto* title = game.activeScene().findRoot("RoomController")->findChild("LevelUpPanel")->findChild("Title");
    EXPECT_EQ(title->getComponent<engine::Text>()->text, "Level up!");
}


// The built-in table with `lines` added to its [en] table.
std::string withEnglish(const std::string& lines) {
    // The first line that opens with [" is the first culture's header, which ends the [en] table.
    // Cutting just after the newline before it puts the new lines last in [en]. `lines` must end
    // with a newline, or the header would be joined to its last line.
    std::string table = scenes::builtInContentFiles().strings.text;
    std::size_t culture = table.find("\n[\"");
    return table.substr(0, culture + 1) + lines + table.substr(culture + 1);
}

// Writes a complete content folder in which the strings alone differ, and returns what the loader
// refuses, or an empty list if it accepts. The files are overwritten on each call, so one folder
// can serve several tables.
std::vector<std::string> problemsOf(const testing_support::TempDir& dir, const std::string& strings) {
    scenes::ContentFiles files = scenes::builtInContentFiles();
    // Each stream is a temporary, closed at the end of its statement, so the text is on disk
    // before loadContent reads it.
    std::ofstream(dir.file("items.toml")) << files.items.text;
    std::ofstream(dir.file("rooms.toml")) << files.rooms.text;
    std::ofstream(dir.file("strings.toml")) << strings;
    try {
        scenes::loadContent(std::filesystem::path(dir.path()));
    } catch (const scenes::ContentError& refused) {
        return refused.problems();
    }
    return {};
}

TEST(SceneStrings, ATableThatNamesNothingOrTakesAnotherTextIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        std::string added;  // added to the built-in [en] table
        std::string at;     // the line the problem names
        std::string wanted; // the message after "file:line: "
    };
    const std::string builtIn = scenes::builtInContentFiles().strings.text;
    // The line number is taken from the built-in table but also holds in the extended one, because
    // withEnglish adds its lines below the existing [en] entries.
    auto lineOfKey = [&](const std::string& key) { return std::to_string(lineOf(builtIn, "\"" + key + "\" =")); };
    // The cases cover paths, patterns with *, values and clashes. `at` is a piece of text used to
    // find the added line again, so that expected line numbers follow the table when it grows.
    const std::vector<Case> cases{
        {"a path no scene has", "\"Canvas/NoSuchButton\" = \"Go\"\n", "Canvas/NoSuchButton",
         "Canvas/NoSuchButton: no scene has an object at this path"},
        {"a pattern that matches nothing", "\"Canvas/*/Nothing\" = \"Go\"\n", "Canvas/*/Nothing",
         "Canvas/*/Nothing: no scene has an object at this path"},
        {"a value that is no text", "\"RoomController/OnQuit/X\" = 5\n", "RoomController/OnQuit/X",
         "RoomController/OnQuit/X: must be text in quotes"},
        {"an empty text", "\"RoomController/DeadPanel/KillText\" = \"\"\n", "DeadPanel/KillText",
         "RoomController/DeadPanel/KillText: must not be empty"},
        {"a text the scene sets itself", "\"RoomController/LevelUpPanel/Title\" = \"Up\"\n", "LevelUpPanel/Title",
         "RoomController/LevelUpPanel/Title: already reads \"Level up!\" in its scene"},
        {"a control with a label of its own", "\"Canvas/OpenAccount\" = \"Me\"\n", "Canvas/OpenAccount",
         "Canvas/OpenAccount: has a label of its own"},
        {"an object that shows no text", "\"Arena\" = \"Arena\"\n", "\"Arena\"",
         "Arena: is no button, toggle, slider or text"},
        {"a pattern over a button another line labels", "\"RoomController/*/RestartGame\" = \"Again\"\n",
         "RoomController/*/RestartGame",
         "RoomController/*/RestartGame: names RoomController/DeadPanel/RestartGame, which line " +
             lineOfKey("RoomController/DeadPanel/RestartGame") + " (RoomController/DeadPanel/RestartGame) labels already"},
        {"a pattern over a text another line labels", "\"Hud/*/KillsCaption\" = \"K\"\n", "Hud/*/KillsCaption",
         "Hud/*/KillsCaption: names Hud/MatchTally/KillsCaption, which line " +
             lineOfKey("Hud/MatchTally/KillsCaption") + " (Hud/MatchTally/KillsCaption) labels already"},
    };
    for (const auto& test : cases) {
        testing_support::TempDir dir;
        std::string table = withEnglish(test.added);
        auto problems = problemsOf(dir, table);
        std::string where = dir.file("strings.toml") + ":" + std::to_string(lineOf(table, test.at)) + ": ";
        // The whole list is compared, so each added line must cause exactly one problem and leave
        // the rest of the table accepted. The first case expects "strings.toml:N:
        // Canvas/NoSuchButton: no scene has an object at this path", with N the added line and the
        // folder in front.
        EXPECT_EQ(problems, std::vector<std::string>{where + test.wanted}) << test.what;
    }
}

TEST(SceneStrings, AKeyGivenTwiceOrAMissingTableStopsTheGameAtStart) {
    testing_support::TempDir dir;
    std::string table = withEnglish("\"Arena\" = \"a\"\n\"Arena\" = \"b\"\n");
    auto problems = problemsOf(dir, table);
    ASSERT_EQ(problems.size(), 1u);
    // The search text includes the value "b", so the expected line is the second use of the key
    // and not the first.
    std::string where = dir.file("strings.toml") + ":" + std::to_string(lineOf(table, "\"Arena\" = \"b\"")) + ":";
    // rfind from position 0 can match only at the start, so this tests that the message begins
    // with the file and line.
    EXPECT_EQ(problems[0].rfind(where, 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("given twice"), std::string::npos) << problems[0];

    // The key as written, whatever its characters; a table header given twice likewise.
    for (const std::string key : {"\"Arena\"", "\"Canvas/Ü \\\" = x\"", "Arena", "[\"Hud\" . 'Arena']"}) {
        // The keys are quoted, quoted with an escaped quote and an equals sign inside, bare, and a
        // dotted table header. The second shows why a key can't be cut at the first quote or
        // equals sign.
        const bool header = key.front() == '[';
        // The comment after the second value must not leak into the message, which has to end with
        // the key itself.
        const std::string twice = header ? key + "\n" + key + "\n" : key + " = \"a\"\n" + key + " = \"b\"  # again\n";
        // A header opens a new table, so it goes after the whole text. Placed inside [en], it
        // would cut that table in two.
        auto again = problemsOf(dir, header ? scenes::builtInContentFiles().strings.text + twice : withEnglish(twice));
        ASSERT_EQ(again.size(), 1u) << key;
        // The key is expected with its quotes, escapes and spacing just as they were typed, so a
        // person can search the file for it.
        EXPECT_TRUE(again[0].ends_with(": a key given twice: " + key)) << again[0];
    }

    // The loop above overwrote strings.toml in this folder, so the table that `where` points into
    // has to be written again.
    std::ofstream(dir.file("strings.toml")) << table;
    // The same mistake is now met by the real program in its own process: it must exit with 1 and
    // print the same file and line on its error output.
    auto result =
        testing_support::runArena({"run", "--seconds", "1", "--profile", dir.file("F"), "--content", dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(where), std::string::npos) << result.err;

    EXPECT_FALSE(std::filesystem::exists(dir.file("F"))) << "the profile is not touched";
}

// The labels follow the device's culture: its own table, else one of its language, else English;
// the game's own texts ("玩家") stay whatever the culture.
TEST(SceneStrings, TheLabelsComeInTheWordsOfTheCultureTheGameRunsIn) {
    struct Case {
        const char* culture;
        const char* title; // the name panel's heading
        const char* login;
    };
    // pt-PT expects the same words as pt-BR, which tests the fall back by language. de-DE and the
    // empty culture expect English.
    const Case cases[] = {{"", "Choose your name", "Log in"},
                          {"en-US", "Choose your name", "Log in"},
                          {"pt-BR", "Escolha seu nome", "Entrar"},
                          {"pt-PT", "Escolha seu nome", "Entrar"},
                          {"zh-CN", "选择你的名字", "登录"},
                          {"de-DE", "Choose your name", "Log in"}};
    for (const Case& test : cases) {
        engine::EngineOptions options;
        // The culture belongs to the device options, which are moved into the engine, so it has to
        // be set before the engine is built.
        engine::setCulture(options.device, test.culture);
        engine::Engine game(scenes::gameScenes(scenes::builtInContent()), std::move(options));
        game.stepSeconds(2.0); // the boot scene, then the menu
        // Follows the names from a root object downwards and reads the Text on the last one
        // itself, not on its children. A name that is not found ends the walk and gives "(none)",
        // so the comparison fails with a readable value instead of a crash.
        auto text = [&](std::initializer_list<const char*> path) -> std::string {
            engine::GameObject* object = game.activeScene().findRoot(*path.begin());
            for (auto name = path.begin() + 1; object && name != path.end(); ++name) object = object->findChild(*name);
            return object ? object->getComponent<engine::Text>()->text : "(none)";
        };
        EXPECT_EQ(text({"Canvas", "UsernamePanel", "Title"}), test.title) << test.culture;
        EXPECT_EQ(text({"Canvas", "LoginPanel", "LoginButton"}), test.login) << test.culture;
        EXPECT_EQ(text({"Canvas", "Username"}), "玩家") << test.culture;
    }
}

TEST(SceneStrings, ACultureTableNeedsTheEnglishTableAndOnlyItsPaths) {
    testing_support::TempDir dir;
    // Text added at the very end belongs to the last table in the file, which is why the message
    // names zh-CN. Adding another culture after it would change the expected name.
    auto problems = problemsOf(dir, scenes::builtInContentFiles().strings.text + "\"Canvas/NoSuch\" = \"x\"\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("zh-CN.Canvas/NoSuch: is not in the [en] table"), std::string::npos) << problems[0];
    // This replaces the whole file with one culture's table. More problems may follow from the
    // missing English one, so only the first is checked and the count is left open.
    problems = problemsOf(dir, "[\"pt-BR\"]\n\"Canvas/OpenReward\" = \"x\"\n");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("en: is missing"), std::string::npos) << problems[0];
    // With nothing to add, withEnglish returns the built-in table unchanged, so the bad header at
    // the end is the single problem.
    problems = problemsOf(dir, withEnglish("") + "[\"not a culture\"]\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("is no culture's table"), std::string::npos) << problems[0];
}

} // namespace
