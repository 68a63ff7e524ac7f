// The death hook in a match: a bot killed by the player pays and is replaced at once; a bot killed
// otherwise is removed after 5 s of game time and not replaced; the player's death ends the match.
#include "MatchTestScene.h"

#include "match/SpawnBots.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"

#include <gtest/gtest.h>

using namespace match_testing;
using engine::GameObject;
using engine::Ref;
using match::SpawnBots;

namespace {

// Builds a match with one bot spawner and a player, kills characters through body-part hits and
// checks what the death leads to. Each test makes its own Match, which installs the hooks, builds
// the scene and steps until the first bot stands. The attacker's name on the hit decides the
// outcome for a bot: "Player" pays and brings a replacement, another name only leads to removal
// later.
constexpr char botTemplate[] = "Prefab/TestBot";

// Runs after the controller and the inactive group "BotSpawn0" have been built, so both can be
// looked up here. The spawner goes under that group and starts only once the controller switches
// the group on.
void buildFighters(engine::Engine& e) {
    e.registerTemplate(botTemplate,
                       [](engine::Engine& en) -> GameObject& { return buildMatchCharacter(en, "Bot", true, 50); });
    GameObject& group = *e.activeScene().findRoot("BotSpawn0");
    auto& spawner = e.createObject("SpawnBots0", &group).addComponent<SpawnBots>();
    spawner.Bot = botTemplate;
    // Differs from the side 1 that buildMatchCharacter gives a bot, so a 2 on the spawned bot
    // comes from the spawner.
    spawner.SideN = 2;
    GameObject& point = e.createObject("SpawnPoint0", &spawner.gameObject());
    point.transform().localPosition = {5.0f, 0.0f, -3.0f};
    spawner.SpawnPoints.emplace_back(point);
    GameObject& player = buildMatchCharacter(e, "Player", false);
    e.activeScene().findRoot("RoomController")->getComponent<match::RoomController>()->Player =
        player.getComponent<engine::character::Health>();
}

struct Match {
    // Declared before the game so that the hooks are in place when its constructor steps the first
    // frame, and are reset only after the engine is gone.
    InstalledHooks hooks;
    MatchTestGame game{{{"COINS", 100}, {"XP", 0}}, {{2, 25, 50}}, buildFighters};
    Match() { game.engine().step(); } // the spawners switched on at set-up start in the next frame
    SpawnBots& spawner() { return *game.engine().find("SpawnBots0")->getComponent<SpawnBots>(); }
    // Follows the spawner's current bot, so after a replacement this is the new one; hold a Ref to
    // keep track of the old.
    GameObject& bot() { return *spawner().BotSpawned; }
    void kill(GameObject& character, const std::string& attacker) {
        engine::character::Hit hit;
        // Far above the 50 points of a bot and the 100 of the player, so one hit kills.
        hit.damage = 1000.0f;
        hit.attacker = attacker;
        engine::character::deliverHit(*character.findChild("Torso")->getComponent<engine::character::BodyPart>(), hit);
    }
};

TEST(DeathHook, TheFirstBotAppearsAtItsSpawnPointWithTheSpawnersSideAndFields) {
    Match match;
    GameObject& bot = match.bot();
    EXPECT_EQ(bot.parent(), nullptr) << "a new top-level object";
    EXPECT_EQ(bot.transform().localPosition, glm::vec3(5.0f, 0.0f, -3.0f));
    EXPECT_EQ(bot.getComponent<engine::character::Character>()->side, 2);
    EXPECT_EQ(bot.getComponent<match::MatchCharacter>()->SpawnPoint.get(), &match.spawner());
    EXPECT_EQ(match.spawner().RandomN, 0);
}

TEST(DeathHook, ABotKilledByThePlayerPaysTheRoomAndIsReplacedAtOnce) {
    Match match;
    Ref<GameObject> first = match.bot();
    // Drops the set-up's lines so that the comparison below sees the kill's alone.
    match.game.engine().log().takeNew();
    match.kill(*first, "Player");

    auto& controller = match.game.controller();
    EXPECT_EQ(controller.Kills, 1);
    EXPECT_EQ(controller.Golds, 25);
    EXPECT_EQ(controller.XPGain, 100) << "50 x 2 / level 1";
    EXPECT_EQ(match.game.store().coinString, "125");
    EXPECT_EQ(match.game.engine().log().takeNew(),
              (std::vector<std::string>{"Coin25", "String100", "Coin25", "String125", "XP100", "Level1000"}));
    EXPECT_EQ(first->getComponent<match::MatchCharacter>()->RoomControler.get(), &controller);
    ASSERT_NE(&match.bot(), first.get()) << "the spawner made the replacement in the same call";
    EXPECT_TRUE(match.bot().getComponent<engine::character::Character>()->alive());
    match.game.engine().stepSeconds(6.0);
    EXPECT_TRUE(first) << "the game does not remove a body of the player's kills";
}

TEST(DeathHook, ABotKilledByAnotherBotOrADamageZoneIsRemovedAfterFiveSecondsAndNotReplaced) {
    // The lower-case "player" shows that the name is matched by case; the empty name stands for a
    // damage zone.
    for (std::string attacker : {"Bot", "", "player"}) {
        Match match;
        Ref<GameObject> first = match.bot();
        match.kill(*first, attacker);
        EXPECT_EQ(match.game.controller().Kills, 0) << attacker;
        EXPECT_EQ(match.game.store().coinString, "100");
        EXPECT_EQ(&match.bot(), first.get()) << "no replacement";
        // 4.9 s is just short of the limit and the further 0.2 s makes 5.1 s, just past it.
        match.game.engine().stepSeconds(4.9);
        EXPECT_TRUE(first) << attacker;
        match.game.engine().stepSeconds(0.2);
        EXPECT_FALSE(first) << attacker;
        EXPECT_FALSE(match.spawner().BotSpawned);
    }
}

TEST(DeathHook, ThePlayersDeathEndsTheMatchWhoeverTheAttacker) {
    for (std::string attacker : {"Bot", ""}) {
        Match match;
        match.kill(*match.game.engine().find("Player"), attacker);
        EXPECT_TRUE(match.game.object("DeadPanel").activeSelf()) << attacker;
        EXPECT_TRUE(match.game.controller().End);
        EXPECT_TRUE(match.game.engine().find("Player")->getComponent<engine::character::Health>()->dead);
    }
}

TEST(DeathHook, GivingUpKillsThePlayerAndEndsTheMatch) {
    Match match;
    match.game.controller().OnQuit();
    EXPECT_TRUE(match.game.engine().find("Player")->getComponent<engine::character::Health>()->dead);
    EXPECT_TRUE(match.game.object("DeadPanel").activeSelf());
    EXPECT_EQ(match.game.errors, std::vector<std::string>{});
}

} // namespace
