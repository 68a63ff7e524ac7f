// The death operation: the game's hook, then the listeners, once; damage zones kill with an empty
// attacker name; a dead bot's body goes after its removal time.
#include "CharacterTestArena.h"

#include "platform/character/Character.h"
#include "platform/character/DamageZone.h"
#include "platform/character/Health.h"

using namespace character_testing;

namespace {

using Death = ArenaTest;

// Drives characters to death by hits, by direct calls and by a damage zone, and records what the
// hook and the listeners see. The order is fixed: the hook runs while the character still counts
// as alive, then it is marked dead, then the listeners run. Later hits and kills change nothing.
// The arena keeps its own count of deaths by side.
TEST_F(Death, HealthAtZeroRunsTheHookThenTheListenersOnceWithTheAttackersName) {
    start({}, [](Engine& e) { buildCharacter(e, {.name = "Victim", .maxHealth = 30.0f}); });
    std::vector<std::string> journal;
    characterHooks().death = [&](Health& health, const std::string& attacker) {
        journal.push_back("hook " + attacker + (health.dead ? " dead" : " alive"));
    };
    auto& health = component<Health>("Victim");
    health.addDeathListener([&](Health& h, const std::string& attacker) {
        journal.push_back("listener " + attacker + (h.dead ? " dead" : " alive"));
    });

    // 20 of 30 leaves 10, so nobody is told. The next 20 exceeds what is left and kills; health
    // stops at zero rather than going to -10.
    health.applyHit({20.0f, "Bot"});
    EXPECT_TRUE(journal.empty());
    health.applyHit({20.0f, "Player"});
    health.applyHit({20.0f, "Other"});
    health.die("");
    EXPECT_EQ(journal, (std::vector<std::string>{"hook Player alive", "listener Player dead"}));
    EXPECT_TRUE(health.dead);
    EXPECT_FLOAT_EQ(health.health, 0.0f);
}

TEST_F(Death, AHookThatKillsAgainOrThrowsStillEndsInOneDeath) {
    start({}, [](Engine& e) { buildCharacter(e, {.name = "Victim"}); });
    auto& health = component<Health>("Victim");
    int hooks = 0, listeners = 0;
    characterHooks().death = [&](Health& h, const std::string&) {
        ++hooks;
        // Kills again from inside the hook, where the dead flag is still false. The flag alone
        // therefore cannot stop a second round; the death in progress has to be remembered as
        // well.
        h.die("again");
        // The exception must not leave die: it would end this test and keep the listener from
        // running.
        throw std::runtime_error("broken hook");
    };
    health.addDeathListener([&](Health&, const std::string&) { ++listeners; });
    health.die("Player");
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(listeners, 1);
    EXPECT_TRUE(health.dead);
}

TEST_F(Death, ADamageZoneHurtsWhoeverStandsInItWithNoAttackerName) {
    start({}, [](Engine& e) {
        buildCharacter(e, {.name = "Inside", .maxHealth = 25.0f});
        buildCharacter(e, {.name = "Outside", .position = {5.0f, 0.0f, 0.0f}});
        auto& zone = e.createObject("Fire").addComponent<DamageZone>();
        // Half sizes, so the zone covers x from -2 to 2 and the character at x = 5 stays out of
        // it.
        zone.halfExtents = {2.0f, 1.0f, 2.0f};
        zone.damagePerTick = 10.0f;
        zone.tickSeconds = 0.5f;
    });
    std::string killedBy = "none";
    characterHooks().death = [&](Health&, const std::string& attacker) { killedBy = attacker; };
    // Two ticks of 10 take 25 down to 5. The third comes at 1.0 s, within the next half second,
    // and kills.
    engine_->stepSeconds(0.9);
    EXPECT_FLOAT_EQ(component<Health>("Inside").health, 5.0f) << "ticks at 0 and 0.5 s";
    engine_->stepSeconds(0.5);
    EXPECT_TRUE(component<Health>("Inside").dead);
    EXPECT_EQ(killedBy, "");
    EXPECT_FLOAT_EQ(component<Health>("Outside").health, 100.0f);
}

TEST_F(Death, ADeadCharactersBodyIsRemovedAfterItsTimeAndAKeptOneStays) {
    start({}, [](Engine& e) {
        buildCharacter(e, {.name = "Bot", .brain = BrainKind::Bot});
        // A removal time of zero means the body is kept, not that it goes at once.
        buildCharacter(e, {.name = "Player", .position = {3.0f, 0.0f, 0.0f}, .bodyRemovalSeconds = 0.0f});
    });
    component<Health>("Bot").die("Player");
    component<Health>("Player").die("Bot");
    // The two steps lie on either side of the default removal time of 10 s: 9.9 s and then 10.1 s.
    engine_->stepSeconds(9.9);
    EXPECT_NE(engine_->activeScene().findRoot("Bot"), nullptr);
    engine_->stepSeconds(0.2);
    EXPECT_EQ(engine_->activeScene().findRoot("Bot"), nullptr);
    EXPECT_NE(engine_->activeScene().findRoot("Player"), nullptr);
    // Neither character was given a side, so both deaths count for side 0.
    EXPECT_EQ(component<Arena>("Arena").deathsBySide.at(0), 2);
}

} // namespace
