// Where a spawner puts its bots: a fresh uniform draw at each spawn among the points at least 15 m
// from the player, in sight or not; among all points when none lies that far.
#include "MatchTestScene.h"

#include "match/SpawnBots.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace match_testing;
using engine::GameObject;
using match::SpawnBots;

namespace {

constexpr char botTemplate[] = "Prefab/TestBot";

struct Point {
    float x, z;
};

// An arena with one tall wall at z = -10 (from x = -30 to 0) and the player at the origin; the spawner
// holds the given points; the draws follow the given seed.
std::vector<Point> authoredPoints;
std::uint64_t drawSeed = 1;

void buildArenaAndSpawner(engine::Engine& e) {
    e.random().seed(drawSeed);
    engine::character::ArenaSetup arena;
    arena.halfWidth = 40.0f;
    arena.halfDepth = 40.0f;
    arena.cover = {{"Wall", {-15.0f, 2.0f, -10.0f}, {15.0f, 2.0f, 0.5f}, 0.0f, engine::character::BoxKind::Cover}};
    engine::character::buildArena(e, arena);
    e.registerTemplate(botTemplate,
                       [](engine::Engine& en) -> GameObject& { return buildMatchCharacter(en, "Bot", true, 50); });
    GameObject& group = *e.activeScene().findRoot("BotSpawn0");
    auto& spawner = e.createObject("SpawnBots0", &group).addComponent<SpawnBots>();
    spawner.Bot = botTemplate;
    spawner.SideN = 1;
    for (std::size_t i = 0; i < authoredPoints.size(); ++i) {
        GameObject& point = e.createObject("SpawnPoint" + std::to_string(i), &spawner.gameObject());
        point.transform().localPosition = {authoredPoints[i].x, 0.0f, authoredPoints[i].z};
        spawner.SpawnPoints.emplace_back(point);
    }
    GameObject& player = buildMatchCharacter(e, "Player", false);
    e.activeScene().findRoot("RoomController")->getComponent<match::RoomController>()->Player =
        player.getComponent<engine::character::Health>();
}

struct Match {
    InstalledHooks hooks;
    MatchTestGame game;
    explicit Match(std::vector<Point> points, std::uint64_t seed = 1)
        : game((authoredPoints = std::move(points), drawSeed = seed, profile_testing::Prefs{{"COINS", 100}}), {{}},
               buildArenaAndSpawner) {
        game.engine().step();
    }
    SpawnBots& spawner() { return *game.engine().find("SpawnBots0")->getComponent<SpawnBots>(); }
    // Kills the spawner's bot as the player; answers the point its replacement took.
    int replace() {
        engine::character::Hit hit;
        hit.damage = 1000.0f;
        hit.attacker = "Player";
        GameObject& bot = *spawner().BotSpawned;
        engine::character::deliverHit(*bot.findChild("Torso")->getComponent<engine::character::BodyPart>(), hit);
        game.engine().step();
        return spawner().RandomN;
    }
};

// Sixty replacements by a standing player: every point that may be drawn comes up about as often as
// the others, the same point may come twice in a row, and no other point is ever used.
TEST(SpawnBots, EachReplacementIsAFreshUniformDrawAmongThePointsAtLeast15mAway) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        std::set<int> drawable;
    };
    const std::vector<Case> cases{
        {"points in sight are drawn as well as hidden ones", {{5, 0}, {30, 0}, {-10, -20}, {-5, -12}}, {1, 2}},
        {"only the points 15 m away or more", {{-5, -12}, {-20, -25}, {-10, -20}, {0, 25}}, {1, 2, 3}},
        {"all points when none lies 15 m away", {{5, 0}, {0, 9}, {-5, -12}}, {0, 1, 2}},
    };
    constexpr int kills = 60;
    for (const Case& test : cases) {
        Match match(test.points);
        std::map<int, int> times;
        int repeats = 0, last = match.spawner().RandomN;
        for (int kill = 0; kill < kills; ++kill) {
            int point = match.replace();
            ++times[point];
            repeats += point == last;
            last = point;
        }
        std::set<int> drawn;
        for (auto [point, count] : times) {
            drawn.insert(point);
            int even = kills / int(test.drawable.size());
            EXPECT_GT(count, even / 3) << test.what << ": point " << point;
            EXPECT_LT(count, even * 2) << test.what << ": point " << point;
        }
        EXPECT_EQ(drawn, test.drawable) << test.what;
        EXPECT_GT(repeats, 0) << test.what;
    }
}

TEST(SpawnBots, TheFirstBotIsDrawnAmongThePointsAtLeast15mAwayAndTheNearestDistanceIsKept) {
    std::set<int> drawn;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Match match({{5, 0}, {-10, -20}, {30, 0}, {-20, -25}, {-5, -12}}, seed);
        drawn.insert(match.spawner().RandomN);
        float nearest = match.spawner().nearestEnemyAtSpawn();
        EXPECT_GE(nearest, SpawnBots::minEnemyDistance);
        match.replace();
        EXPECT_LE(match.spawner().nearestEnemyAtSpawn(), nearest);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

} // namespace
