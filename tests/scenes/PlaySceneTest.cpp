// The play scenes as authored: each room brings its own bots into its scene's arena, the player
// starts on one of its points with its equipped weapons, and an autoplayed match replays exactly
// by seed.
#include "app/MatchRun.h"
#include "support/SceneHelpers.h"
#include "platform/character/CharacterLook.h"
#include "profile/ProfileKeys.h"
#include "match/KeysHint.h"
#include "match/MatchPause.h"
#include "match/RoomController.h"
#include "match/SpawnBots.h"
#include "match/SpawnPlayer.h"
#include "platform/character/DamageZone.h"
#include "platform/core/WorldTransform.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/render/ItemModel.h"
#include "shop/StartingWeapons.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "platform/character/Character.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlideIn.h"
#include "platform/ui/UiLayout.h"

#include <glm/geometric.hpp>
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using testing_support::collectPaths;

// Runs the play scenes headless from a seeded engine and checks what they hold and how a match
// starts, pauses and ends. A test sets what it needs in the settings, loads a scene and steps a
// few frames before it looks objects up by name, because the room and the equipment have to be
// known when the scene loads. Errors the engine reports are collected beside it for tests to
// compare with an empty list. A second fixture builds on this one with a loaded match and ways to
// press its buttons and keys.
struct PlayGame {
    // Declared before the engine, so it exists before the engine can report anything and is
    // destroyed only after it.
    std::vector<std::string> errors;
    engine::Engine engine;
    explicit PlayGame(std::uint64_t seed = 1) : engine(scenes::gameScenes(scenes::builtInContent()), options(seed)) {
        engine.stepSeconds(2.0); // boot, then the menu with the profile store
    }
    // The hooks are not held by this engine, so they are cleared here before the next game in the
    // same process starts.
    ~PlayGame() { engine::character::resetCharacterHooks(); }
    // Called while the engine member is still to be built, so it may use only what is declared
    // before it, which is the list of errors.
    engine::EngineOptions options(std::uint64_t seed) {
        engine::EngineOptions made;
        made.seed = seed;
        // The sink keeps a pointer to this game, so the game must stay where it was made for as
        // long as its engine lives.
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

TEST(PlayScenes, EveryRoomSwitchesOnItsOwnBotsInItsScene) {
    const auto& rooms = scenes::builtInContent()->rooms;
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        PlayGame game;
        // Several rooms can share a scene; the setting, and not the scene's number, tells which
        // room's bots to switch on.
        game.engine.settings().setInt("ROOM", int(room));
        game.engine.loadScene(rooms[room].scene);
        game.engine.stepFrames(3);
        auto* controller = match::RoomController::find(game.engine);
        ASSERT_NE(controller, nullptr) << "room " << room;
        EXPECT_EQ(controller->RoomsList.size(), rooms.size());
        EXPECT_EQ(controller->RoomMoney, rooms[room].GoldGain);
        engine::GameObject* group = game.engine.find("BotSpawn" + std::to_string(room));
        ASSERT_NE(group, nullptr) << "room " << room << "'s group is active";
        // The group has one spawner for each bot, so its children must match the count in the
        // room's content.
        EXPECT_EQ(int(group->childCount()), rooms[room].bots.count);
        for (auto& spawner : group->children()) {
            auto* spawned = spawner->getComponent<match::SpawnBots>()->BotSpawned.get();
            ASSERT_NE(spawned, nullptr);
            EXPECT_FLOAT_EQ(spawned->getComponent<engine::character::Health>()->maxHealth, rooms[room].bots.health);
            // Every list holds its whole category in shop order (child n is weapon n), in every room;
            // each hand object's weapon and model hold the content's own definition and look, not copies.
            auto* weapons = spawned->getComponent<shop::StartingWeapons>();
            // Checks one list against its shop category: as many children as items, in the same
            // order and with the same codes. A failed assertion inside leaves only this lambda,
            // and the lists after it are still checked.
            auto expectShopOrder = [&](engine::GameObject* list, profile::Category category) {
                const auto& items = scenes::builtInContent()->items(category).items;
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->childCount(), items.size()) << list->name();
                for (std::size_t i = 0; i < items.size(); ++i) {
                    EXPECT_EQ(list->child(i)->name(), items[i].code) << "room " << room << ", " << list->name();
                    // An object without a weapon component is checked by its name alone. Where
                    // there is one, the addresses are compared, so an equal copy of the definition
                    // would fail.
                    if (auto* weapon = list->child(i)->getComponent<engine::character::Weapon>()) {
                        EXPECT_EQ(&weapon->def(), items[i].weapon.get()) << list->name() << " " << i;
                        auto* model = list->child(i)->getComponent<engine::ItemModel>();
                        ASSERT_NE(model, nullptr);
                        EXPECT_EQ(&model->look(), items[i].look.get()) << list->name() << " " << i;
                    }
                }
            };
            expectShopOrder(weapons->PistolList.get(), profile::Category::Pistol);
            expectShopOrder(weapons->PistolSide.get(), profile::Category::Pistol);
            expectShopOrder(weapons->RifleList.get(), profile::Category::Rifle);
            expectShopOrder(weapons->RifleSide.get(), profile::Category::Rifle);
            expectShopOrder(weapons->KnifeList.get(), profile::Category::Knife);
            expectShopOrder(weapons->KnifeSide.get(), profile::Category::Knife);
            // Slot 1 is the rifle's, the weapon a match starts with.
            auto* held = spawned->getComponent<engine::character::Inventory>()->slots[1].rightHand.get();
            ASSERT_NE(held, nullptr);
            EXPECT_LT(held->siblingIndex(), 32u) << held->name();
        }
        for (std::size_t other = 0; other < rooms.size(); ++other) {
            if (other == room) continue;
            // The groups of all other rooms must not be found, those of the same scene included,
            // or a room would fight with another's bots as well.
            EXPECT_EQ(game.engine.find("BotSpawn" + std::to_string(other)), nullptr);
        }
        // Compared with an empty list, rather than asked whether it is empty, so that a failure
        // prints the messages.
        EXPECT_EQ(game.errors, std::vector<std::string>{}) << "room " << room;
    }
}

// Distance on the ground from a point to a box that lies along the axes; height is ignored. Each
// axis counts only what sticks out past the box, so a point within it gives 0. With half extents
// of 2 and 1 around the origin, the point (5, 5) is 3 and 4 outside and so 5 away.
float groundDistanceToBox(glm::vec3 point, glm::vec3 centre, glm::vec3 halfExtents) {
    float dx = std::max(0.0f, std::abs(point.x - centre.x) - halfExtents.x);
    float dz = std::max(0.0f, std::abs(point.z - centre.z) - halfExtents.z);
    return std::sqrt(dx * dx + dz * dz);
}

// Wherever the player stands, each spawner of each room has a point 15 m away or more; no starting
// point of the player lies within 3 m of a damage zone.
TEST(PlayScenes, EverySpawnerHasAPointFarFromAnyPlaceAndNoStartIsNearADamageZone) {
    const auto& rooms = scenes::builtInContent()->rooms;
    for (int scene : {2, 3}) {
        PlayGame game;
        // No frame is stepped after this, so the points and zones are read as the scene sets them
        // out, before a match moves anything.
        ASSERT_TRUE(game.engine.authorScene(scene));
        auto& root = game.engine.activeScene();
        engine::GameObject* arena = root.findRoot("Arena");
        ASSERT_NE(arena, nullptr);
        // The arena's size comes from its walls, so the test follows a changed arena. It is taken
        // to lie evenly around the origin, with north towards negative z: a north wall at -30
        // gives a half depth of 30.
        float halfWidth = arena->findChild("WallEast")->transform().localPosition.x;
        float halfDepth = -arena->findChild("WallNorth")->transform().localPosition.z;
        std::vector<const engine::character::DamageZone*> zones;
        // A list of objects still to visit takes the walk through the whole arena, however deep a
        // zone is nested. The order of the visits does not matter.
        std::vector<engine::GameObject*> pending{arena};
        while (!pending.empty()) {
            engine::GameObject* object = pending.back();
            pending.pop_back();
            if (auto* zone = object->getComponent<engine::character::DamageZone>()) zones.push_back(zone);
            for (auto& child : object->children()) pending.push_back(child.get());
        }
        // Without a zone the loop below would have nothing to check and would pass.
        ASSERT_FALSE(zones.empty());
        for (auto& start : root.findRoot("SpawnPlayer")->getComponent<match::SpawnPlayer>()->SpawnPoint)
            for (const auto* zone : zones)
                EXPECT_GE(groundDistanceToBox(engine::worldPosition(*start), engine::worldPosition(zone->gameObject()),
                                              zone->halfExtents),
                          3.0f)
                    << "scene " << scene << ", " << start->name();
        for (std::size_t room = 0; room < rooms.size(); ++room) {
            // The group of a room belongs to that room's scene, so rooms of the other scene have
            // none to look for here.
            if (rooms[room].scene != scene) continue;
            for (auto& object : root.findRoot("BotSpawn" + std::to_string(room))->children()) {
                auto& points = object->getComponent<match::SpawnBots>()->SpawnPoints;
                // The worst place for this spawner: the smallest, over all places, of the distance
                // to its farthest point. With points at x -20 and 20, a player in the middle is 20
                // from both and one at x 5 is 25 from the left one, so the worst is 20.
                float nearestFarthest = 1e9f;
                // The player's place is tried on a grid of one metre from wall to wall, corners
                // included.
                for (float x = -halfWidth; x <= halfWidth; x += 1.0f)
                    for (float z = -halfDepth; z <= halfDepth; z += 1.0f) {
                        float farthest = 0.0f;
                        for (auto& point : points) {
                            glm::vec3 at = engine::worldPosition(*point);
                            // Distances are taken on the ground, so a raised point gains nothing
                            // by its height.
                            farthest = std::max(farthest, glm::length(glm::vec2(at.x - x, at.z - z)));
                        }
                        nearestFarthest = std::min(nearestFarthest, farthest);
                    }
                EXPECT_GE(nearestFarthest, match::SpawnBots::minEnemyDistance)
                    << "room " << room << ", " << object->name();
            }
        }
    }
}

// The first path of each row of docs/play-scenes.md's object table that names one object (no
// placeholder such as BotSpawnN or <name>, and not the bots or texts made at run time).
std::set<std::string> documentedPaths() {
    // The source directory is given by the build, so the document is found whatever directory the
    // test runs in.
    auto doc = std::filesystem::path(ARENA_SOURCE_DIR) / "docs" / "play-scenes.md";
    std::ifstream in(doc);
    EXPECT_TRUE(in) << "cannot read " << doc;
    std::set<std::string> paths;
    // Matches a table row whose first cell opens with a path in backticks, made of letters, digits
    // and slashes. "| `Hud/KillFeed` |" gives Hud/KillFeed, while a path with <name> in it does
    // not match at all.
    std::regex row("^\\| `([A-Za-z][A-Za-z0-9/]*)`");
    for (std::string line; std::getline(in, line);) {
        std::smatch found;
        if (!std::regex_search(line, found, row)) continue;
        std::string path = found[1];
        // These pass the pattern, as they are letters too, but stand for a numbered group or for
        // objects made during play, so they have to be dropped by name.
        if (path.find("BotSpawnN") == std::string::npos && !path.starts_with("Prefab/") && path != "Bot" &&
            path != "PoupupTextParent")
            paths.insert(path);
    }
    return paths;
}


TEST(PlayScenes, EveryObjectTheirDocumentationNamesIsBuilt) {
    std::set<std::string> built;
    // The scene of each room differs, and both add to one set, so a documented path passes if
    // either scene builds it.
    for (int room : {0, 2}) { // one room of each scene
        PlayGame game;
        game.engine.settings().setInt("ROOM", room);
        game.engine.loadScene(scenes::builtInContent()->rooms[std::size_t(room)].scene);
        game.engine.stepFrames(3);
        for (auto& root : game.engine.activeScene().roots()) collectPaths(*root, "", built);
    }
    std::set<std::string> documented = documentedPaths();
    // Guards the loop below: if the document could not be read or its table changed form, there
    // would be few or no paths and nothing left to fail.
    EXPECT_GT(documented.size(), 30u);
    for (const std::string& path : documented) EXPECT_TRUE(built.contains(path)) << path << " is documented, not built";
}

TEST(PlayScenes, AnAutoplayedMatchReplaysExactlyBySeed) {
    // Each run has an engine of its own and gives back both the match's figures and every line of
    // the log. Two matches that end alike but went differently would still differ in the log.
    auto play = [](std::uint64_t seed) {
        PlayGame game(seed);
        app::MatchFigures figures = app::playRoom(game.engine, 0, 600.0);
        return std::make_pair(app::describeFigures(figures), game.engine.log().lines());
    };
    auto first = play(7);
    auto again = play(7);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    // Shows that the seed reaches the match; if it were ignored, the two checks above would pass
    // all the same.
    EXPECT_NE(first.first, play(8).first) << "another seed, another match";
}

TEST(PlayScenes, TheLevelUpPanelsResumeButtonResumesTheGameAndClosesThePanel) {
    PlayGame game;
    game.engine.loadScene(scenes::builtInContent()->rooms[0].scene);
    game.engine.stepFrames(3);
    auto* controller = match::RoomController::find(game.engine);
    ASSERT_NE(controller, nullptr);
    controller->LevelUpPanel->setActive(true); // as a level passed at the summary shows it
    // Stopped by hand, so that the button has a pause to end. The checks follow the click with no
    // frame between them, so the click itself must do both things.
    game.engine.setTimeScale(0.0f);
    controller->LevelUpPanel->findChild("Play")->getComponent<engine::Button>()->click();
    EXPECT_FLOAT_EQ(game.engine.time().timeScale, 1.0f);
    EXPECT_FALSE(controller->LevelUpPanel->activeSelf());
}

// "Give up" asks first: only the dialog's confirm ends the match; going back leaves it running.
TEST(PlayScenes, GivingUpAsksFirstAndOnlyTheConfirmEndsTheMatch) {
    PlayGame game;
    game.engine.loadScene(scenes::builtInContent()->rooms[0].scene);
    game.engine.stepFrames(3);
    auto* controller = match::RoomController::find(game.engine);
    ASSERT_NE(controller, nullptr);
    engine::GameObject& object = controller->gameObject();
    ASSERT_NE(object.findChild("GiveUpConfirm"), nullptr);
    // "OnQuit" sits on the controller's own object and the other buttons inside the dialog, so the
    // name decides where to look. The frames after the click let the match react before the next
    // check.
    auto press = [&](const char* path) {
        engine::GameObject* button = object.findChild(path);
        if (std::string(path) != "OnQuit") button = object.findChild("GiveUpConfirm")->findChild(path);
        ASSERT_NE(button, nullptr) << path;
        button->getComponent<engine::Button>()->click();
        game.engine.stepFrames(2);
    };
    press("OnQuit");
    EXPECT_TRUE(object.findChild("GiveUpConfirm")->activeSelf());
    // The first round opens the question and goes back, and the second confirms it. Checking the
    // summary at both stages shows that only the confirm brings it up.
    EXPECT_FALSE(controller->DeadPanel->activeSelf()) << "one tap does not end the match";
    press("Cancel");
    EXPECT_FALSE(object.findChild("GiveUpConfirm")->activeSelf());
    EXPECT_FALSE(controller->DeadPanel->activeSelf());
    press("OnQuit");
    press("Confirm");
    EXPECT_FALSE(object.findChild("GiveUpConfirm")->activeSelf());
    EXPECT_TRUE(controller->DeadPanel->activeSelf());
    // The summary's bar in figures, and the level the level-up dialog would show.
    game.engine.stepFrames(5);
    auto text = [&](const char* panel, const char* label) {
        return object.findChild(panel)->findChild(label)->getComponent<engine::Text>()->text;
    };
    // The bar holds a share of the level, so times the level's experience it gives the figure the
    // text must show: 0.05 of 1000 reads "50 / 1000".
    long shown = std::lround(double(controller->Barupto->value()) * controller->XptoNext);
    EXPECT_EQ(text("DeadPanel", "ExperienceText"),
              std::to_string(shown) + " / " + std::to_string(controller->XptoNext));
    EXPECT_EQ(text("LevelUpPanel", "NewLevel"), "Level " + std::to_string(controller->Level));
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// A match, and a way to press its buttons and read whether its time runs.
struct PausableMatch : PlayGame {
    // Belongs to the match loaded by the constructor; at, press and shown all start from its
    // object, so they are for use while that match is loaded.
    match::RoomController* controller = nullptr;
    PausableMatch() {
        engine.loadScene(scenes::builtInContent()->rooms[0].scene);
        engine.stepFrames(3);
        controller = match::RoomController::find(engine);
    }
    // Follows the names between the slashes down from the controller's object; an empty path gives
    // that object itself.
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* object = &controller->gameObject();
        std::stringstream segments(path);
        for (std::string name; object && std::getline(segments, name, '/');) object = object->findChild(name);
        // Throwing ends the test with the path in its message, and callers can use the result
        // without checking it.
        if (!object) throw std::runtime_error("no " + path);
        return *object;
    }
    // The click is followed by two frames, which run even when the match's time stands still, so a
    // menu can open or close while paused.
    void press(const std::string& path) {
        at(path).getComponent<engine::Button>()->click();
        engine.stepFrames(2);
    }
    // Held for two frames and let go for two, so that the engine sees both the press and the
    // release and a second tap counts as a new press.
    void tapKey(const char* key) {
        engine.input().setKey(key, true);
        engine.stepFrames(2);
        engine.input().setKey(key, false);
        engine.stepFrames(2);
    }
    // Whether a second of frames moves the game's clock and the player's health.
    bool timeRuns() {
        // Steps sixty frames in either case and compares the engine's clock. At a time scale of 0
        // the frames pass but the clock stands. A running match goes on by a second, so asking
        // this changes what the test looks at next.
        double before = engine.time().time;
        engine.stepFrames(60);
        return engine.time().time > before;
    }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
};

TEST(PlayScenes, EscAndThePauseButtonStopTheMatchsTimeUntilResumeAndTheGiveUpQuestionPausesToo) {
    PausableMatch game;
    ASSERT_TRUE(game.timeRuns());
    // Each case pairs a way to pause with what it shows and a way to resume. The last goes to the
    // question through the menu, and Escape there must return to the match and not to the menu.
    struct Case {
        std::function<void()> pause;
        const char* shows;
        std::function<void()> resume;
    } cases[] = {
        {[&] { game.tapKey("Escape"); }, "PauseMenu", [&] { game.tapKey("Escape"); }},
        {[&] { game.press("OpenPauseMenu"); }, "PauseMenu", [&] { game.press("PauseMenu/Play"); }},
        {[&] { game.press("OnQuit"); }, "GiveUpConfirm", [&] { game.press("GiveUpConfirm/Cancel"); }},
        {[&] { game.press("OpenPauseMenu"); game.press("PauseMenu/GiveUp"); }, "GiveUpConfirm",
         [&] { game.tapKey("Escape"); }},
    };
    // All cases share one match, so each must leave it running with its panel closed, or the next
    // one fails.
    for (const Case& c : cases) {
        c.pause();
        EXPECT_TRUE(game.shown(c.shows)) << c.shows;
        EXPECT_FLOAT_EQ(game.engine.time().timeScale, 0.0f) << c.shows;
        // Read before the sixty frames that timeRuns steps, so the comparison after it covers a
        // whole second behind the panel. It is exact, since not even a small hurt may get through.
        float health = game.controller->Player->health;
        EXPECT_FALSE(game.timeRuns()) << c.shows;
        EXPECT_EQ(game.controller->Player->health, health) << "nothing hurts the player behind it";
        c.resume();
        EXPECT_FALSE(game.shown(c.shows)) << c.shows;
        EXPECT_FLOAT_EQ(game.engine.time().timeScale, 1.0f) << c.shows;
        EXPECT_TRUE(game.timeRuns()) << c.shows;
    }
    EXPECT_FALSE(game.controller->DeadPanel->activeSelf());
}

TEST(PlayScenes, TheMenusSettingsShowOverThePausedMatchAndLeadBackToTheMenu) {
    PausableMatch game;
    game.press("OpenPauseMenu");
    game.press("PauseMenu/OpenSettings");
    // The settings have a canvas of their own outside the controller's object, so they are looked
    // up from the engine and not through the fixture.
    engine::GameObject& config = *game.engine.find("SettingsCanvas")->findChild("Configuracoes")->findChild("ConfigPanel");
    EXPECT_TRUE(config.activeSelf());
    EXPECT_FALSE(game.shown("PauseMenu")) << "the settings in its place";
    // The menu is hidden here while the match must stay paused, so the pause cannot hang on the
    // menu being visible.
    EXPECT_FALSE(game.timeRuns());
    config.findChild("Cancel")->getComponent<engine::Button>()->click();
    game.engine.stepFrames(2);
    EXPECT_TRUE(game.shown("PauseMenu")) << "back to the menu";
    EXPECT_FALSE(game.timeRuns());
    game.press("PauseMenu/Play");
    EXPECT_TRUE(game.timeRuns());
}

// The death shows the summary at once, but it comes up from below over a second of real time
// (a level-up's pause does not hold it) and names who ended the match.
TEST(PlayScenes, TheSummaryComesUpOverASecondAndNamesTheKiller) {
    PausableMatch game;
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    // Given to the health itself, without a body part, and with the bot as the source so that the
    // summary can name it by number.
    game.controller->Player->applyHit({100000.0f, "Bot", {}, {}, *bot});
    game.engine.step();
    engine::GameObject& dead = *game.controller->DeadPanel;
    ASSERT_TRUE(dead.activeSelf()) << "the panel shows at once";
    auto& slide = *dead.getComponent<engine::SlideIn>();
    // The layout is worked out anew on each call, because the panel moves between the checks and
    // its rectangle would otherwise be the one of an earlier layout. The value is the panel's
    // upper edge, counted from the top of the screen.
    auto top = [&] {
        engine::uiLayout(game.engine).layout();
        return dead.getComponent<engine::RectTransform>()->rect().y0;
    };
    float height = float(game.engine.screen().height);
    EXPECT_GT(top(), height * 0.5f) << "still low on the screen";
    // Time is stopped on purpose: the panel has to go on sliding by real time.
    game.engine.setTimeScale(0.0f);
    game.engine.stepSeconds(0.5);
    // About half a second of the one it takes has passed, so the bounds are wide and leave room
    // for any easing. The 0.6 s that follow carry it past the end, where the progress must stop at
    // 1.
    EXPECT_GT(slide.progress, 0.3f);
    EXPECT_LT(slide.progress, 1.0f);
    game.engine.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(slide.progress, 1.0f);
    EXPECT_NEAR(top(), 0.0f, 1.0f) << "in place, over the whole screen";
    std::string killer = dead.findChild("KilledBy")->getComponent<engine::Text>()->text;
    EXPECT_TRUE(std::regex_match(killer, std::regex("Bot [1-9][0-9]* > You"))) << killer;
}

// The keys show over the session's first match for a while, not over the next, and H brings them
// back; a screen touched by fingers alone has no keys to show.
TEST(PlayScenes, TheFirstMatchOfASessionShowsTheWindowsKeysAndHShowsThemAgain) {
    PausableMatch game;
    // Looked up on every call because the scene is loaded again further down, which replaces the
    // object. The hint taken below belongs to the first match and is used only before that.
    auto keys = [&]() -> engine::GameObject& {
        return *game.engine.find("Hud")->findChild("KeysHint")->findChild("Keys");
    };
    auto& hint = *game.engine.find("Hud")->findChild("KeysHint")->getComponent<match::KeysHint>();
    EXPECT_TRUE(keys().activeSelf());
    EXPECT_EQ(keys().findChild("Pause")->getComponent<engine::Text>()->text, "Esc pause");
    // The time shown comes from the component, with a tenth of a second on top so that its end has
    // surely passed.
    game.engine.stepSeconds(double(hint.Seconds) + 0.1);
    EXPECT_FALSE(keys().activeSelf()) << "for a while";
    game.tapKey("Help");
    EXPECT_TRUE(keys().activeSelf());
    game.tapKey("Help");
    EXPECT_FALSE(keys().activeSelf());
    // The same engine loads the room again, which makes this the second match of one session.
    game.engine.loadScene(scenes::builtInContent()->rooms[0].scene);
    game.engine.stepFrames(3);
    EXPECT_FALSE(keys().activeSelf()) << "the session's second match";

    PlayGame touchOnly;
    // Set before the match loads. The engine is new, so this is a first match as well, and only
    // the missing keyboard can be what hides the keys.
    touchOnly.engine.device().keyboard = false;
    touchOnly.engine.loadScene(scenes::builtInContent()->rooms[0].scene);
    touchOnly.engine.stepFrames(3);
    auto* touchHint = touchOnly.engine.find("Hud")->findChild("KeysHint");
    EXPECT_FALSE(touchHint->findChild("Keys")->activeSelf()) << "a first match on a screen without keys";
    EXPECT_FALSE(touchHint->getComponent<match::KeysHint>()->shown);
}

// The bar stops up to a step of 0.1 past its target; its figures then read the experience itself.
TEST(PlayScenes, TheSummarysExperienceFiguresReadTheExperienceOnceTheBarStops) {
    PausableMatch game;
    match::RoomController& controller = *game.controller;
    // Set before the match ends, as the summary starts from them. XPGain holds the total reached
    // and not the 50 added, so the bar aims at 400 / 1000.
    controller.levelProgress = 350; // 0.35 of the 1000 that level 1 takes; a kill of 50 on top
    controller.XPGain = 400;
    game.press("OnQuit");
    game.press("GiveUpConfirm/Confirm");
    game.engine.stepSeconds(1.5);
    // From 0.35 the bar is still short of 0.4 and takes one more step of 0.1, to 0.45. Reading the
    // figures from the bar would now give 450, so the text has to come from the experience.
    EXPECT_NEAR(controller.Barupto->value(), 0.45f, 1e-4f) << "the bar's last step passed 0.4";
    EXPECT_EQ(game.at("DeadPanel/ExperienceText").getComponent<engine::Text>()->text, "400 / 1000");
}

// The window's host tells when the player looks away: a lost focus opens the menu, which waits for
// Resume; a phone held upright stops the time only while it is upright; neither resumes a
// level-up's pause.
TEST(PlayScenes, TheMatchPausesWhileTheWindowIsAwayOrUprightAndResumesAsItWas) {
    PausableMatch game;
    engine::Input& input = game.engine.input();
    input.setFocused(false);
    // The frames run while the focus is away, so the match sees the loss before the focus comes
    // back.
    game.engine.stepFrames(2);
    input.setFocused(true);
    EXPECT_TRUE(game.shown("PauseMenu"));
    EXPECT_FALSE(game.timeRuns()) << "focused again, the match waits for Resume";
    game.press("PauseMenu/Play");
    EXPECT_TRUE(game.timeRuns());

    input.setUpright(true);
    // The input only notes the turn; the match reacts to it in its next frame. Without this step
    // the clock would still move once and timeRuns would say yes.
    game.engine.step(); // the frame that sees it
    EXPECT_FALSE(game.timeRuns());
    EXPECT_FALSE(game.shown("PauseMenu")) << "the page asks to be turned; no menu over it";
    input.setUpright(false);
    EXPECT_TRUE(game.timeRuns()) << "turned back, the match goes on";

    // The time is stopped already when the phone is turned, so turning it back has to restore that
    // 0 and not set the scale to 1.
    game.engine.setTimeScale(0.0f); // a level-up's pause
    input.setUpright(true);
    game.engine.stepFrames(3);
    input.setUpright(false);
    game.engine.stepFrames(3);
    EXPECT_FLOAT_EQ(game.engine.time().timeScale, 0.0f) << "only the level-up's Continue resumes it";
}

} // namespace

namespace {

// The player's figure in a match wears what the profile has equipped: a model a cosmetic under
// "Wardrobe", named by its code and coloured by the content, and the window's look of the figure
// puts them on while the shoulders keep the side's colour.
TEST(PlayScenes, ThePlayerWearsWhatTheProfileHasEquipped) {
    PlayGame game;
    // The profile must be written before the scene loads, because the figure is dressed from it as
    // the match starts.
    game.engine.settings().setString(profile::keys::SKIN, "A05");
    game.engine.settings().setString(profile::keys::HELMET, "B03");
    // A code that no item has: the figure must go without hair, with no other model put in its
    // place.
    game.engine.settings().setString(profile::keys::HAIR, "no such hair");
    game.engine.settings().setInt("ROOM", 0);
    game.engine.loadScene(2);
    game.engine.stepFrames(3);
    engine::GameObject* wardrobe = game.engine.find("Player")->findChild("Wardrobe");
    ASSERT_NE(wardrobe, nullptr);
    std::set<std::string> worn;
    for (auto& item : wardrobe->children()) worn.insert(item->name());
    EXPECT_TRUE(worn.count("A05") && worn.count("B03")) << "the equipped skin and helmet";
    // The skin, the helmet, the beard and the accessory make four; a model for the unknown hair
    // would be a fifth.
    EXPECT_EQ(worn.size(), 4u) << "the beard and accessory as equipped, the unknown hair not at all";

    const auto& helmets = scenes::builtInContent()->items(profile::Category::Helmet).items;
    // The expected colour is looked up in the content by its code, so the test follows the content
    // when the colour changes.
    auto helmet = std::find_if(helmets.begin(), helmets.end(), [](auto& item) { return item.code == "B03"; });
    ASSERT_TRUE(helmet != helmets.end() && helmet->look);
    // The side's colour is passed in here and must come back as the band unchanged, whatever the
    // skin's own colours are.
    const glm::vec4 side{0.2f, 0.5f, 1.0f, 1.0f};
    engine::FigureLook look =
        engine::character::characterLook(*game.engine.find("Player")->getComponent<engine::character::Character>(), side);
    ASSERT_TRUE(look.helmet.has_value());
    EXPECT_EQ(look.helmet->colour, helmet->look->colour);
    EXPECT_EQ(look.band, side);
    EXPECT_TRUE(look.held.has_value()) << "the weapon in hand";
}

// A thumb on the move stick, dragged up the screen part of the way, walks the player forward at
// that part of the pace "W" walks at; lifted, the player stops.
TEST(PlayScenes, TheMoveStickWalksThePlayerAtThePaceOfTheThumb) {
    PlayGame game;
    game.engine.settings().setInt("ROOM", 0);
    game.engine.loadScene(2);
    game.engine.stepFrames(3);
    engine::GameObject* stick = game.engine.find("MoveStick");
    engine::GameObject* player = game.engine.find("Player");
    ASSERT_TRUE(stick && player);
    auto* character = player->getComponent<engine::character::Character>();
    // Only the part of the way that lies along the player's facing counts, so drifting sideways
    // adds nothing and walking back would be negative. Both runs last the same thirty frames,
    // which makes their distances comparable as paces.
    auto walkedIn30Frames = [&] {
        glm::vec3 start = player->transform().localPosition;
        game.engine.stepFrames(30);
        return glm::dot(player->transform().localPosition - start, character->forward());
    };
    engine::Rect rect = stick->getComponent<engine::RectTransform>()->rect();
    float height = float(game.engine.screen().height);
    // The rectangle counts down from the top and touches count up from the bottom: with a height
    // of 720, a stick between 500 and 700 has its middle at 600, which is 120 for a touch.
    glm::vec2 centre{(rect.x0 + rect.x1) * 0.5f, height - (rect.y0 + rect.y1) * 0.5f}; // touches run from the bottom
    game.engine.input().fingerDown(1, centre);
    // The finger is seen at the stick's middle for one frame before it moves, so the drag is
    // measured from there.
    game.engine.step();
    // The radius is half the height, so 0.3 of the height is 0.6 of the radius; up the screen
    // means forward.
    game.engine.input().fingerMove(1, centre + glm::vec2(0.0f, rect.height() * 0.3f)); // 0.6 of the radius
    float byThumb = walkedIn30Frames();
    game.engine.input().fingerUp(1, centre);
    game.engine.stepFrames(2);
    EXPECT_FALSE(character->moving()) << "the lifted thumb stops the player";

    game.engine.input().setKey("W", true);
    float byKey = walkedIn30Frames();
    game.engine.input().setKey("W", false);
    // The distance by key is the divisor below, so a player who hardly moved has to end the test
    // here.
    ASSERT_GT(byKey, 0.5f);
    // The pace is expected to rise evenly from nothing at 0.2 of the radius to full at 0.9. At 0.6
    // that is 0.4 / 0.7, about 0.57 of the pace by key.
    EXPECT_NEAR(byThumb / byKey, (0.6f - 0.2f) / (0.9f - 0.2f), 0.05f) << byThumb << " against " << byKey;
}

} // namespace
