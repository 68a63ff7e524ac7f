// Bots find their way around obstacles on the navigation mesh, kill what they can see, and a seed
// replays a fight exactly.
#include "CharacterTestArena.h"

#include "platform/character/AutoplayBrain.h"
#include "platform/character/BotBrain.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"

#include <sstream>

using namespace character_testing;

namespace {

using Bots = ArenaTest;

TEST_F(Bots, APathGoesAroundAWallThatStandsOnTheStraightLine) {
    start({{"Wall", {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 6.0f}, 0.0f, BoxKind::Wall}}, nullptr);
    Arena& arena = component<Arena>("Arena");
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(arena.findPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(corners.back().x, 5.0f, 0.3f);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1], b = corners[i];
        EXPECT_TRUE(arena.lineOfSight(a + glm::vec3(0, 0.5f, 0), b + glm::vec3(0, 0.5f, 0))) << "leg " << i;
    }
    bool aroundAnEnd = false;
    for (auto& corner : corners) aroundAnEnd |= std::abs(corner.z) > 6.0f;
    EXPECT_TRUE(aroundAnEnd);
}

TEST_F(Bots, ABotWalksAroundAWallAndKillsAStandingTargetWithItsName) {
    start({{"Wall", {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 6.0f}, 0.0f, BoxKind::Wall}}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {-6.0f, 0.0f, 0.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot, {.damage = 20.0f, .fireInterval = 0.2f});
        buildCharacter(e, {.name = "Target", .side = 0, .position = {6.0f, 0.0f, 0.0f}});
        buildCharacter(e, {.name = "Friend", .side = 1, .position = {-6.0f, 0.0f, 3.0f}});
    });
    std::string killer;
    characterHooks().death = [&](Health& health, const std::string& attacker) {
        killer = health.gameObject().name() + " by " + attacker;
    };
    auto& hunter = component<BotBrain>("Hunter");
    engine_->stepSeconds(0.5);
    EXPECT_FALSE(hunter.seesTarget()) << "the wall hides the target at first";
    EXPECT_EQ(hunter.target(), &component<Character>("Target"));
    for (int i = 0; i < 30 && !component<Health>("Target").dead; ++i) engine_->stepSeconds(1.0);
    EXPECT_TRUE(component<Health>("Target").dead);
    EXPECT_EQ(killer, "Target by Hunter");
    EXPECT_FLOAT_EQ(component<Health>("Friend").health, 100.0f) << "allies are not targets";
    EXPECT_GT(std::abs(component<Character>("Hunter").position().z), 3.0f) << "it went round an end of the wall";
}

TEST_F(Bots, WhileTheTimeScaleIsZeroABotNeitherMovesNorFires) {
    start({}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {-8.0f, 0.0f, 0.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot);
        buildCharacter(e, {.name = "Target", .side = 0, .position = {8.0f, 0.0f, 0.0f}});
    });
    engine_->setTimeScale(0.0f);
    engine_->stepFrames(120);
    EXPECT_EQ(component<Arena>("Arena").shotsFired, 0);
    EXPECT_FLOAT_EQ(component<Character>("Hunter").position().x, -8.0f);
    engine_->setTimeScale(1.0f);
    engine_->stepSeconds(3.0);
    EXPECT_GT(component<Arena>("Arena").shotsFired, 0);
}

// Two sides of three bots each, the autoplay brain with one of them, for a minute of game time: the
// journal of deaths (when, who, by whom) and the shot count.
std::string fight(std::uint64_t seed) {
    struct Run : ArenaTest {
        void TestBody() override {}
    } run;
    std::ostringstream journal;
    characterHooks().death = [&](Health& health, const std::string& attacker) {
        journal << health.engine().time().frameCount << ' ' << health.gameObject().name() << '<' << attacker << '\n';
    };
    run.start(
        {{"A", {0.0f, 0.75f, -4.0f}, {1.0f, 0.75f, 1.0f}, 30.0f, BoxKind::Cover},
         {"B", {3.0f, 0.75f, 4.0f}, {1.5f, 0.75f, 0.5f}, 0.0f, BoxKind::Cover}},
        [](Engine& e) {
            for (int i = 0; i < 6; ++i) {
                int side = i % 2;
                CharacterSetup setup{.name = (i == 0 ? "Player" : "Bot" + std::to_string(i)),
                                     .side = side,
                                     .position = {side ? 7.0f : -7.0f, 0.0f, float(i) * 2.0f - 5.0f},
                                     .brain = i == 0 ? BrainKind::Autoplay : BrainKind::Bot};
                GameObject& character = buildCharacter(e, setup);
                giveRifle(e, character, {.damage = 12.0f, .fireInterval = 0.25f, .spread = 3.0f});
            }
        },
        seed);
    run.engine_->stepSeconds(60.0);
    journal << "shots " << run.component<Arena>("Arena").shotsFired;
    return journal.str();
}

TEST(BotsBySeed, TheSameSeedReplaysAFightExactly) {
    std::string first = fight(7);
    EXPECT_NE(first.find('<'), std::string::npos) << "somebody died:\n" << first;
    EXPECT_EQ(fight(7), first);
    EXPECT_NE(fight(8), first) << "another seed, another fight";
}

} // namespace
