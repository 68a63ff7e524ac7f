// The play scenes as authored: each room brings its own bots into its scene's arena, the player
// starts on one of its points with its equipped weapons, and an autoplayed match replays exactly
// by seed.
#include "app/MatchRun.h"
#include "match/RoomController.h"
#include "match/SpawnBots.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

namespace {

struct PlayGame {
    std::vector<std::string> errors;
    engine::Engine engine;
    explicit PlayGame(std::uint64_t seed = 1) : engine(scenes::gameScenes(scenes::builtInContent()), options(seed)) {
        engine.stepSeconds(2.0); // boot, then the menu with the profile store
    }
    ~PlayGame() { engine::character::resetCharacterHooks(); }
    engine::EngineOptions options(std::uint64_t seed) {
        engine::EngineOptions made;
        made.seed = seed;
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

TEST(PlayScenes, EveryRoomSwitchesOnItsOwnBotsInItsScene) {
    const auto& rooms = scenes::builtInContent()->rooms;
    for (std::size_t room = 0; room < rooms.size(); ++room) {
        PlayGame game;
        game.engine.settings().setInt("ROOM", int(room));
        game.engine.loadScene(rooms[room].scene);
        game.engine.stepFrames(3);
        auto* controller = match::RoomController::find(game.engine);
        ASSERT_NE(controller, nullptr) << "room " << room;
        EXPECT_EQ(controller->RoomsList.size(), rooms.size());
        EXPECT_EQ(controller->RoomMoney, rooms[room].GoldGain);
        engine::GameObject* group = game.engine.find("BotSpawn" + std::to_string(room));
        ASSERT_NE(group, nullptr) << "room " << room << "'s group is active";
        EXPECT_EQ(int(group->childCount()), rooms[room].bots.count);
        for (auto& spawner : group->children()) {
            auto* spawned = spawner->getComponent<match::SpawnBots>()->BotSpawned.get();
            ASSERT_NE(spawned, nullptr);
            EXPECT_FLOAT_EQ(spawned->getComponent<engine::character::Health>()->maxHealth, rooms[room].bots.health);
        }
        for (std::size_t other = 0; other < rooms.size(); ++other) {
            if (other == room) continue;
            EXPECT_EQ(game.engine.find("BotSpawn" + std::to_string(other)), nullptr);
        }
        EXPECT_EQ(game.errors, std::vector<std::string>{}) << "room " << room;
    }
}

TEST(PlayScenes, AnAutoplayedMatchReplaysExactlyBySeed) {
    auto play = [](std::uint64_t seed) {
        PlayGame game(seed);
        app::MatchFigures figures = app::playRoom(game.engine, 0, 600.0);
        return std::make_pair(app::describeFigures(figures), game.engine.log().lines());
    };
    auto first = play(7);
    auto again = play(7);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, play(8).first) << "another seed, another match";
}

} // namespace
