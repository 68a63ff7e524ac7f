// Autoplayed matches of every room at median skill, twenty seeds each, with the rifle a median
// campaign holds there: no bot dies by another bot's hand, and the balance stays near its targets
// (docs/match-balance.md measures them exactly); players who stand and who hide, a few seeds each.
// Under the sanitizers two seeds a room look for memory faults; the balance is checked in full builds.
#include "app/MatchRun.h"
#include "match/MatchCharacter.h"
#include "platform/character/Arena.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"
#include "support/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using engine::character::Health;

constexpr int seeds = testscale::count(20, 2);
// The rifle (its shop index) a median campaign holds in each room, about the middle of its stay.
constexpr int campaignRifle[] = {1, 2, 5, 10, 18};

struct Played {
    app::MatchFigures figures;
    std::map<std::string, int> botDeathsBy; // attacker name -> bots it killed
};

// A match of the room played by the autoplay brain, each bot's killer noted on the way.
Played play(int room, std::uint64_t seed,
            engine::character::AutoplaySkill skill = engine::character::AutoplaySkill::Median) {
    engine::EngineOptions options;
    options.seed = seed;
    engine::Engine engine(scenes::gameScenes(scenes::builtInContent()), std::move(options));
    engine.stepSeconds(2.0); // boot, then the menu with the profile store
    const auto& record = scenes::builtInContent()->rooms[std::size_t(room)];
    engine.settings().setInt("ROOM", room);
    engine.settings().setInt("RIFLEATIVA", campaignRifle[room]);
    engine.loadScene(record.scene);
    engine.step();
    Played played;
    auto gameHook = engine::character::characterHooks().death;
    engine::character::characterHooks().death = [&](Health& health, const std::string& attacker) {
        auto* fields = health.gameObject().getComponent<match::MatchCharacter>();
        if (fields && fields->AI_Inteligent && !health.dead) ++played.botDeathsBy[attacker];
        if (gameHook) gameHook(health, attacker);
    };
    app::switchOnAutoplay(engine, skill);
    double start = engine.time().time;
    while (!app::playerDead(engine) && engine.time().time - start < 900.0) engine.step();
    played.figures = app::matchFigures(engine, start);
    engine::character::resetCharacterHooks();
    return played;
}

class MatchBalance : public ::testing::TestWithParam<int> {};

TEST_P(MatchBalance, BotsDieOnlyByThePlayerOrTheFireAndTheRoomKeepsNearItsTargets) {
    int room = GetParam();
    const auto& record = scenes::builtInContent()->rooms[std::size_t(room)];
    std::vector<double> times;
    double coins = 0.0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Played played = play(room, std::uint64_t(seed));
        int killed = 0;
        for (auto& [attacker, count] : played.botDeathsBy) {
            EXPECT_TRUE(attacker == "Player" || attacker.empty()) << "seed " << seed << ": a bot killed by " << attacker;
            killed += count;
        }
        EXPECT_EQ(played.botDeathsBy["Player"], played.figures.kills) << "seed " << seed;
        EXPECT_EQ(played.figures.deathsBySide[1], killed) << "seed " << seed;
        times.push_back(played.figures.gameSeconds);
        coins += double(played.figures.coins);
    }
    if (testscale::sanitized) return;
    std::sort(times.begin(), times.end());
    double median = (times[seeds / 2 - 1] + times[seeds / 2]) / 2.0;
    EXPECT_GE(median, 90.0) << "room " << room;
    EXPECT_LE(median, 300.0) << "room " << room;
    double perMatch = coins / seeds;
    if (record.GoldWaste == 0) {
        EXPECT_GE(perMatch, 60.0);
        EXPECT_LE(perMatch, 300.0);
    } else {
        EXPECT_GE(perMatch / record.GoldWaste, 1.2) << "room " << room << " pays back its fee";
        EXPECT_LE(perMatch / record.GoldWaste, 3.0) << "room " << room;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, MatchBalance, ::testing::Range(0, int(scenes::builtInContent()->rooms.size())));

// At a player who stands where it started, the bots' shots from within 20 m land more often room by
// room: about one in twenty in the first room, one in six or more in the last.
TEST(BotsAim, AtAStandingPlayerTheBotsHitMoreOftenInEachDearerRoom) {
    constexpr int standingSeeds = testscale::count(8, 1);
    const int rooms = int(scenes::builtInContent()->rooms.size());
    std::vector<double> rates;
    for (int room = 0; room < rooms; ++room) {
        long fired = 0, hit = 0;
        for (int seed = 1; seed <= standingSeeds; ++seed) {
            app::MatchFigures figures = play(room, std::uint64_t(seed), engine::character::AutoplaySkill::Idle).figures;
            fired += figures.botsCloseShotsFired;
            hit += figures.botsCloseShotsHit;
        }
        ASSERT_GT(fired, 0) << "room " << room;
        rates.push_back(double(hit) / double(fired));
    }
    if (testscale::sanitized) return;
    EXPECT_LE(rates.front(), 0.08);
    EXPECT_GE(rates.back(), 0.15);
    for (int room = 1; room < rooms; ++room)
        EXPECT_GT(rates[std::size_t(room)], rates[std::size_t(room) - 1]) << "room " << room;
}

// In every room a player who hides behind cover takes less damage a second there than one who stands
// in the open, and lives longer (the median of ten seeds).
TEST(Cover, AHidingPlayerTakesLessDamageASecondInCoverAndOutlivesAStandingOne) {
    constexpr int coverSeeds = testscale::count(10, 1);
    const int rooms = int(scenes::builtInContent()->rooms.size());
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        std::size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2.0;
    };
    for (int room = 0; room < rooms; ++room) {
        std::vector<double> standingAlive, hidingAlive;
        double standingOpenSeconds = 0.0, standingOpenDamage = 0.0;
        double hidingCoverSeconds = 0.0, hidingCoverDamage = 0.0;
        for (int seed = 1; seed <= coverSeeds; ++seed) {
            app::MatchFigures standing =
                play(room, std::uint64_t(seed), engine::character::AutoplaySkill::Idle).figures;
            app::MatchFigures hiding = play(room, std::uint64_t(seed), engine::character::AutoplaySkill::Hide).figures;
            standingAlive.push_back(standing.timeAlive);
            standingOpenSeconds += standing.openSeconds;
            standingOpenDamage += standing.openDamage;
            hidingAlive.push_back(hiding.timeAlive);
            hidingCoverSeconds += hiding.coverSeconds;
            hidingCoverDamage += hiding.coverDamage;
            EXPECT_NEAR(hiding.coverDamage + hiding.openDamage, hiding.damageTaken, 1e-6) << "room " << room;
        }
        ASSERT_GT(hidingCoverSeconds, 0.0) << "room " << room;
        ASSERT_GT(standingOpenSeconds, 0.0) << "room " << room;
        if (testscale::sanitized) continue;
        EXPECT_LT(hidingCoverDamage / hidingCoverSeconds, standingOpenDamage / standingOpenSeconds) << "room " << room;
        EXPECT_GT(median(hidingAlive), median(standingAlive)) << "room " << room;
    }
}

} // namespace
