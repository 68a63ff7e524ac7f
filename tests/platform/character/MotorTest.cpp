// The motor: a character walks until a wall or a cover box stops it, sliding along what it meets,
// and its feet sound a step each stride, quicker and louder running.
#include "CharacterTestArena.h"

#include "platform/audio/AudioSystem.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Fields.h"

#include <algorithm>

using namespace character_testing;

namespace {

struct StopCase {
    const char* what;
    glm::vec3 start;
    glm::vec3 direction;
    int axis;      // the coordinate the obstacle holds
    float stopsAt; // where that coordinate ends
    int slideAxis; // -1, or a coordinate that keeps changing along the obstacle
};

class MotorTest : public ArenaTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MotorTest, AWalkingCharacterStopsAtTheObstacleInItsWay) {
    const StopCase& c = GetParam();
    start({{"Crate", {0.0f, 0.6f, -5.0f}, {1.0f, 0.6f, 1.0f}, 0.0f, BoxKind::Cover}}, [&](Engine& e) {
        CharacterSetup setup;
        setup.name = "Walker";
        setup.position = c.start;
        buildCharacter(e, setup);
        if (c.start.x < 0.0f) buildCharacter(e, {.name = "Standing"});
    });
    auto& walker = component<Character>("Walker");
    walker.move(c.direction);
    engine_->stepSeconds(3.0);
    float halfway = walker.position()[c.slideAxis < 0 ? 0 : c.slideAxis];
    engine_->stepSeconds(3.0);
    glm::vec3 at = walker.position();
    EXPECT_NEAR(at[c.axis], c.stopsAt, 0.02f) << c.what;
    if (c.slideAxis >= 0) {
        EXPECT_LT(at[c.slideAxis], halfway - 1.0f) << c.what << ": slides along it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, MotorTest,
    ::testing::Values(StopCase{"a standing character", {-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0, -0.8f, -1},
                      StopCase{"the east wall", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0, 9.6f, -1},
                      StopCase{"a cover box", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 2, -3.6f, -1},
                      StopCase{"the east wall, met at a slant", {0.0f, 0.0f, 9.0f}, {1.0f, 0.0f, -0.5f}, 0, 9.6f, 2}));

using Motor = ArenaTest;

TEST_F(Motor, ACharacterTurnsAtItsTurnSpeedAndADeadOneNoLongerMoves) {
    start({}, [](Engine& e) { buildCharacter(e, CharacterSetup{.name = "Walker"}); });
    auto& walker = component<Character>("Walker");
    walker.turnTowards({-1.0f, 0.0f, 0.0f}); // a quarter turn at 360 degrees a second
    engine_->stepSeconds(0.1);
    EXPECT_NEAR(walker.yaw(), 36.0f, 2.0f);
    engine_->stepSeconds(0.4);
    EXPECT_NEAR(walker.yaw(), 90.0f, 0.01f);
    EXPECT_NEAR(walker.forward().x, -1.0f, 1e-4f);

    walker.move({0.0f, 0.0f, 1.0f});
    walker.health()->die("");
    glm::vec3 before = walker.position();
    engine_->stepSeconds(1.0);
    EXPECT_EQ(walker.position(), before);
}

TEST_F(Motor, ACopyTurnedAfterItWokeFacesTheWayItWasTurned) {
    start({}, nullptr);
    engine_->registerTemplate("Bot", [](Engine& e) -> GameObject& { return buildCharacter(e, {.name = "Bot"}); });
    GameObject& bot = *engine_->instantiate("Bot");
    bot.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    engine_->stepSeconds(0.5);
    auto& character = *bot.getComponent<Character>();
    EXPECT_NEAR(character.yaw(), 90.0f, 0.01f);
    EXPECT_NEAR(character.forward().x, -1.0f, 1e-4f);
}

// The motor looks only at the characters on the grid cells near it; one standing just across a cell's
// edge, or wider than the rest, still stops a walker (the cells are 2 units wide, from the origin).
TEST_F(Motor, AWalkerStopsAtAStandingCharacterWhereverTheGridCellsMeet) {
    struct Case {
        float standsAt; // x of the standing character
        float radius;   // of the standing character
    } cases[] = {{-4.0f, 0.4f}, {-2.01f, 0.4f}, {0.0f, 0.4f}, {1.99f, 0.4f}, {2.0f, 0.4f}, {5.3f, 0.4f},
                 {3.9f, 1.5f}, {-0.05f, 1.2f}};
    for (const Case& c : cases) {
        start({}, [&](Engine& e) {
            buildCharacter(e, {.name = "Walker", .position = {c.standsAt - 3.5f, 0.0f, 0.3f}});
            buildCharacter(e, {.name = "Standing", .position = {c.standsAt, 0.0f, 0.3f}});
            for (int k = 0; k < 6; ++k) // others elsewhere on the roll, before and after in its order
                buildCharacter(e, {.name = "Far" + std::to_string(k), .position = {-8.0f + 3.0f * float(k), 0.0f, -7.0f}});
        });
        component<Character>("Standing").radius = c.radius;
        auto& walker = component<Character>("Walker");
        walker.move({1.0f, 0.0f, 0.0f});
        engine_->stepSeconds(2.0);
        EXPECT_NEAR(walker.position().x, c.standsAt - 0.4f - c.radius, 0.03f) << "standing at " << c.standsAt;
        EXPECT_NEAR(walker.position().z, 0.3f, 1e-4f) << "standing at " << c.standsAt;
    }
}

// A crowd made on one spot spreads out: in one physics step nobody is carried farther than its walk
// and its own radius, and after a while every two of them stand apart.
TEST_F(Motor, ACrowdMadeOnOneSpotSpreadsOutAStepAtATime) {
    constexpr int crowd = 24;
    start({}, [&](Engine& e) {
        for (int k = 0; k < crowd; ++k)
            buildCharacter(e, {.name = "C" + std::to_string(k), .position = {0.01f * float(k % 5), 0.0f, 0.01f * float(k / 5)}});
    });
    std::vector<Character*> characters;
    for (int k = 0; k < crowd; ++k) {
        characters.push_back(&component<Character>("C" + std::to_string(k)));
        float angle = glm::radians(15.0f * float(k));
        characters.back()->move({std::cos(angle), 0.0f, std::sin(angle)});
    }
    const float stepMost = characters[0]->runSpeed * engine_->time().fixedDeltaTime + characters[0]->radius + 1e-4f;
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<glm::vec3> before;
        for (auto* each : characters) before.push_back(each->position());
        engine_->step();
        for (int k = 0; k < crowd; ++k) {
            float moved = glm::length(characters[std::size_t(k)]->position() - before[std::size_t(k)]);
            ASSERT_LE(moved, 2.0f * stepMost) << "C" << k << " in frame " << frame; // a frame holds at most two steps
        }
    }
    for (auto* each : characters) each->stop();
    for (int a = 0; a < crowd; ++a)
        for (int b = a + 1; b < crowd; ++b) {
            glm::vec3 apart = characters[std::size_t(a)]->position() - characters[std::size_t(b)]->position();
            apart.y = 0.0f;
            EXPECT_GT(glm::length(apart), 0.7f) << "C" << a << " and C" << b;
        }
}

// A tester may set a character's speeds and health only to values its sums and whole-number
// conversions hold (a speed of 3e38 moved the character to where its grid cell overflowed), and a
// refused value leaves the field as it was; the character then goes on moving.
TEST_F(Motor, SpeedsAndHealthTakeOnlySoundValuesFromATester) {
    start({}, [](Engine& e) { buildCharacter(e, {.name = "Walker"}); });
    struct Case {
        const char* field;
        double value;
        bool written;
    } cases[] = {
        {"runSpeed", 3e38, false},  {"runSpeed", -1, false},  {"runSpeed", 12, true},
        {"walkSpeed", 3e38, false}, {"walkSpeed", -0.5, false}, {"walkSpeed", 0, true},
        {"maxHealth", 3e38, false}, {"maxHealth", 0, false},  {"maxHealth", 250, true},
        {"health", 3e38, false},    {"health", -5, false},    {"health", 251, false}, {"health", 40, true},
    };
    GameObject& walker = object("Walker");
    for (const Case& c : cases) {
        Component* owner = std::string(c.field).find("ealth") != std::string::npos
                               ? static_cast<Component*>(walker.getComponent<Health>())
                               : walker.getComponent<Character>();
        FieldWrite write;
        write.name = c.field;
        write.value = c.value;
        Fields before([](const GameObject& each) { return each.name(); });
        owner->describe(before);
        Fields fields([](const GameObject& each) { return each.name(); }, &write);
        owner->describe(fields);
        EXPECT_EQ(write.outcome, c.written ? FieldWrite::Outcome::Written : FieldWrite::Outcome::Refused)
            << c.field << " = " << c.value;
        if (c.written) EXPECT_EQ(fields.json()[c.field], c.value) << c.field;
        else EXPECT_EQ(fields.json()[c.field], before.json()[c.field]) << c.field << " = " << c.value;
    }
    auto& character = component<Character>("Walker");
    character.move({1.0f, 0.0f, 0.0f}, true);
    engine_->stepSeconds(0.5);
    EXPECT_NEAR(character.position().x, 6.0f, 0.3f) << "runs at the 12 set";
}

TEST_F(Motor, EachStrideSoundsAStepFromTheFeetLouderAndQuickerRunning) {
    struct Case {
        bool run;
        std::size_t steps; // in 1.7 seconds: 5.1 units walked, 10.2 run
        float volume;
    };
    for (Case each : {Case{false, 3, Footsteps::walkVolume}, Case{true, 5, Footsteps::runVolume}}) {
        SCOPED_TRACE(each.run ? "running" : "walking");
        start({}, [](Engine& e) { buildCharacter(e, {.name = "Walker", .position = {-8.0f, 0.0f, 0.0f}}); });
        audioSystem(*engine_).recording().takeNew();
        component<Character>("Walker").move({1.0f, 0.0f, 0.0f}, each.run);
        engine_->stepSeconds(1.7);
        auto played = audioSystem(*engine_).recording().takeNew();
        ASSERT_EQ(played.size(), each.steps);
        for (const auto& step : played) {
            EXPECT_EQ(step.clip, "step");
            EXPECT_FLOAT_EQ(step.volume, each.volume) << "no listener: as loud as it is";
        }
        component<Character>("Walker").stop();
        engine_->stepSeconds(0.5);
        EXPECT_TRUE(audioSystem(*engine_).recording().takeNew().empty()) << "standing still is silent";
    }
}

} // namespace

namespace {

using ArenaWorkLog = ArenaTest;

// What a match asks of its arena is counted, and written down in order while a log is attached:
// the physics step, the motor's move with where it set out for, a sight line, a shot with its
// shooter, a path, the body parts' move before the shot and a character that joins the roll.
TEST_F(ArenaWorkLog, TheArenaCountsAndWritesDownTheWorkItIsAsked) {
    start({}, [&](Engine& e) {
        buildCharacter(e, {.name = "Walker", .position = {0.0f, 0.0f, 0.0f}});
        buildCharacter(e, {.name = "Target", .position = {5.0f, 0.0f, 0.0f}});
    });
    Arena& arena = component<Arena>("Arena");
    auto& walker = component<Character>("Walker");
    std::vector<ArenaWork::Piece> log;
    arena.work.log = &log;
    const ArenaWork before = arena.work;
    walker.move({1.0f, 0.0f, 0.0f});
    const glm::vec3 setOut = walker.position();
    engine_->stepSeconds(0.1);
    const glm::vec3 eye = walker.eyePosition(), aim = component<Character>("Target").aimPoint();
    arena.lineOfSight(eye, aim);
    arena.raycast(eye, aim, &walker);
    std::vector<glm::vec3> corners;
    arena.findPath(walker.position(), {-5.0f, 0.0f, -5.0f}, corners);
    GameObject& late = buildCharacter(*engine_, {.name = "Late", .position = {-3.0f, 0.0f, 2.0f}});
    arena.work.log = nullptr;
    arena.lineOfSight(eye, aim); // counted, not written down

    EXPECT_EQ(arena.work.sightRays - before.sightRays, 2);
    EXPECT_EQ(arena.work.shotRays - before.shotRays, 1);
    EXPECT_EQ(arena.work.paths - before.paths, 1);
    EXPECT_GE(arena.work.motorMoves - before.motorMoves, 5);
    EXPECT_EQ(arena.work.partMoves - before.partMoves, 3) << "the walker's three parts, once before the shot";
    EXPECT_GT(arena.work.crowdVisits, before.crowdVisits);

    using Kind = ArenaWork::Kind;
    auto first = [&](Kind kind) {
        return std::find_if(log.begin(), log.end(), [&](auto& piece) { return piece.kind == kind; });
    };
    ASSERT_NE(first(Kind::Move), log.end());
    EXPECT_LT(first(Kind::Step), first(Kind::Move)) << "a move is made in a physics step";
    EXPECT_EQ(first(Kind::Move)->who, &walker);
    EXPECT_EQ(first(Kind::Move)->from, setOut);
    EXPECT_GT(first(Kind::Move)->to.x, setOut.x) << "where the motor set out for, before the crowd and the boxes";
    EXPECT_FLOAT_EQ(first(Kind::Move)->radius, walker.radius);
    ASSERT_NE(first(Kind::Shot), log.end());
    EXPECT_EQ(first(Kind::Shot)->who, &walker);
    EXPECT_EQ(first(Kind::Shot)->to, aim);
    EXPECT_LT(first(Kind::Sight), first(Kind::Shot));
    EXPECT_LT(first(Kind::Shot), first(Kind::PartSync)) << "the parts are moved for the shot";
    EXPECT_LT(first(Kind::PartSync), first(Kind::Path));
    ASSERT_NE(first(Kind::Enter), log.end());
    EXPECT_EQ(first(Kind::Enter)->who, late.getComponent<Character>());
    EXPECT_EQ(first(Kind::Enter)->from, glm::vec3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(log.back().kind, Kind::Enter);
}

} // namespace
