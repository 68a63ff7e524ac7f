// What a player hears in a match: each weapon of the player's shots sounds its category, a hit on a
// body part sounds "hit", a kill by the player "death" then "coins" and the kill confirm.
#include "platform/audio/AudioSystem.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Hit.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

namespace {

using engine::character::Character;

struct MatchGame {
    engine::Engine engine{scenes::gameScenes(scenes::builtInContent())};
    MatchGame() {
        engine.stepSeconds(2.0);
        engine.loadScene(scenes::builtInContent()->rooms[0].scene);
        engine.stepFrames(3);
    }
    ~MatchGame() { engine::character::resetCharacterHooks(); }
    engine::GameObject& player() { return *engine.find("Player"); }
    std::vector<std::string> heard() {
        std::vector<std::string> clips;
        for (const auto& each : engine::audioSystem(engine).recording().takeNew()) clips.push_back(each.clip);
        return clips;
    }
};

TEST(PlaySounds, EachOfThePlayersWeaponsSoundsItsCategoryOnAShot) {
    struct Case {
        int slot;
        const char* clip;
    };
    for (Case each : {Case{0, "pistol"}, Case{1, "rifle"}, Case{3, "knife"}}) {
        SCOPED_TRACE(each.clip);
        MatchGame game;
        auto& shooter = *game.player().getComponent<Character>();
        auto* weapon = game.player().getComponent<engine::character::Inventory>()->weaponIn(each.slot);
        ASSERT_NE(weapon, nullptr);
        game.heard();
        ASSERT_TRUE(weapon->fire(shooter, shooter.eyePosition() + shooter.forward() * 10.0f).fired);
        std::vector<std::string> heard = game.heard();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), each.clip);
    }
}

TEST(PlaySounds, AHitSoundsAndAKillByThePlayerSoundsTheDeathThenTheCoins) {
    MatchGame game;
    engine::GameObject* bot = game.engine.find("Bot");
    ASSERT_NE(bot, nullptr);
    auto* torso = bot->findChild("Torso")->getComponent<engine::character::BodyPart>();
    game.heard();
    engine::character::deliverHit(*torso, {1.0f, "Player", {}, {}});
    EXPECT_EQ(game.heard(), std::vector<std::string>{"hit"});
    engine::character::deliverHit(*torso, {100000.0f, "Player", {}, {}});
    EXPECT_EQ(game.heard(), (std::vector<std::string>{"hit", "death", "coins", "kill"}));
}

} // namespace
