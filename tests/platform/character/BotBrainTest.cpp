// Bots find their way around obstacles on the navigation mesh, kill what they can see, and a seed
// replays a fight exactly.
#include "CharacterTestArena.h"

#include "platform/character/AutoplayBrain.h"
#include "platform/character/BodyPart.h"
#include "platform/character/BotBrain.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include <sstream>

using namespace character_testing;

namespace {

using Bots = ArenaTest;

// A long thin wall cuts the straight way along z = 0. The path found must have a bend in it, end
// near the goal, keep every leg clear of the wall and round one of the wall's ends.
TEST_F(Bots, APathGoesAroundAWallThatStandsOnTheStraightLine) {
    // The first two vectors are the box's centre and its half sizes. A half height of 1.5 at y =
    // 1.5 stands it on the floor and 3 high, and 6 along z makes it reach from z = -6 to 6.
    start({{"Wall", {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 6.0f}, 0.0f, BoxKind::Wall}}, nullptr);
    Arena& arena = component<Arena>("Arena");
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(arena.findPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, corners));
    // Start, at least one bend and the goal make three corners. The assertion stops the test here,
    // so back() below is never called on an empty list.
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(corners.back().x, 5.0f, 0.3f);
    // Starting at 1 pairs each corner with the one before it. Both ends are lifted by 0.5, which
    // keeps the ray off the floor yet far below the wall's top at 3, so a leg through the wall
    // would be blocked.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1], b = corners[i];
        EXPECT_TRUE(arena.lineOfSight(a + glm::vec3(0, 0.5f, 0), b + glm::vec3(0, 0.5f, 0))) << "leg " << i;
    }
    // With every leg clear, some corner still has to lie past an end of the wall, beyond z = 6 or
    // z = -6. Either end will do.
    bool aroundAnEnd = false;
    for (auto& corner : corners) aroundAnEnd |= std::abs(corner.z) > 6.0f;
    EXPECT_TRUE(aroundAnEnd);
}

// The whole chain in one run: the bot picks a target it cannot see, walks round the wall, fires,
// and the death is reported under its name. An ally placed beside it shows that sides are
// respected.
TEST_F(Bots, ABotWalksAroundAWallAndKillsAStandingTargetWithItsName) {
    start({{"Wall", {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 6.0f}, 0.0f, BoxKind::Wall}}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {-6.0f, 0.0f, 0.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot, {.damage = 20.0f, .fireInterval = 0.2f});
        buildCharacter(e, {.name = "Target", .side = 0, .position = {6.0f, 0.0f, 0.0f}});
        buildCharacter(e, {.name = "Friend", .side = 1, .position = {-6.0f, 0.0f, 3.0f}});
    });
    // The hook writes into this local string, and a later death overwrites an earlier one. The
    // comparison below therefore checks both who died last and whose name the fatal hit carried.
    std::string killer;
    characterHooks().death = [&](Health& health, const std::string& attacker) {
        killer = health.gameObject().name() + " by " + attacker;
    };
    auto& hunter = component<BotBrain>("Hunter");
    // Half a second is too short to get round the wall, so the bot has already chosen the target
    // while its sight of it is still blocked. Choosing does not depend on seeing.
    engine_->stepSeconds(0.5);
    EXPECT_FALSE(hunter.seesTarget()) << "the wall hides the target at first";
    EXPECT_EQ(hunter.target(), &component<Character>("Target"));
    float widest = 0.0f;
    // At most 120 quarter seconds, 30 s of game time, ending early once the target is dead. The
    // bot's sideways distance is sampled after each of them, because where it stands at the end
    // need not be its widest point.
    for (int i = 0; i < 120 && !component<Health>("Target").dead; ++i) {
        engine_->stepSeconds(0.25);
        widest = std::max(widest, std::abs(component<Character>("Hunter").position().z));
    }
    EXPECT_TRUE(component<Health>("Target").dead);
    EXPECT_EQ(killer, "Target by Hunter");
    EXPECT_FLOAT_EQ(component<Health>("Friend").health, 100.0f) << "allies are not targets";
    // The target stands still at z = 0 and the wall ends at z = 6 and -6, so a clear line past an
    // end opens only from beyond 6. The bound of 3 leaves plenty of room.
    EXPECT_GT(widest, 3.0f) << "it went round an end of the wall";
}

// Stepping frames at time scale zero must leave the bot exactly where it was built. The second
// half is the control: the same bot fires once time runs, so its stillness came from the time
// scale and not from a setup in which it could not fight.
TEST_F(Bots, WhileTheTimeScaleIsZeroABotNeitherMovesNorFires) {
    start({}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {-8.0f, 0.0f, 0.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot);
        buildCharacter(e, {.name = "Target", .side = 0, .position = {8.0f, 0.0f, 0.0f}});
    });
    // Set before the first step, so the bot gets no moment of running time in which it could move
    // or fire.
    engine_->setTimeScale(0.0f);
    engine_->stepFrames(120);
    EXPECT_EQ(component<Arena>("Arena").shotsFired, 0);
    EXPECT_FLOAT_EQ(component<Character>("Hunter").position().x, -8.0f);
    engine_->setTimeScale(1.0f);
    engine_->stepSeconds(3.0);
    EXPECT_GT(component<Arena>("Arena").shotsFired, 0);
}

// Reads slot 1, where giveRifle puts the rifle, whether or not that weapon is the one in hand.
// Nothing is checked on the way: the character needs an Inventory, a filled slot 1 and a Weapon on
// that slot's right hand object.
Weapon& heldRifle(GameObject& character) {
    return *character.getComponent<Inventory>()->slots[1].rightHand->getComponent<Weapon>();
}

// Two ways to hurt a character are set against each other. A weapon's shot asks about sides and
// friendly fire, while deliverHit applies the hit without asking, even when it carries an ally's
// name.
TEST_F(Bots, ShotsSpareTheShootersOwnSideUnlessFriendlyFireIsOnWhileAHitHurtsWhateverItNames) {
    struct Case {
        const char* what;
        bool friendlyFire;
        int shooterSide;
        bool byDeliverHit;
        bool hurts;
    } cases[] = {
        {"an ally's shot, friendly fire off", false, 0, false, false},
        {"an ally's shot, friendly fire on", true, 0, false, true},
        {"an enemy's shot", false, 1, false, true},
        {"a hit delivered in an ally's name, friendly fire off", false, 0, true, true},
    };
    // Each case starts a new arena, so components are looked up again inside the loop. A reference
    // kept from one case would point into the arena before it.
    for (const Case& test : cases) {
        start({}, [&](Engine& e) {
            GameObject& shooter =
                buildCharacter(e, {.name = "Shooter", .side = test.shooterSide, .position = {0, 0, 6}});
            // With no spread the shot goes straight to the aim point, so a miss can only mean that
            // the target was spared.
            giveRifle(e, shooter, {.damage = 10.0f, .spread = 0.0f});
            buildCharacter(e, {.name = "Target", .side = 0, .position = {0, 0, 0}});
        });
        component<Arena>("Arena").friendlyFire = test.friendlyFire;
        Character& target = component<Character>("Target");
        if (test.byDeliverHit) {
            // The hit goes directly to the torso and no weapon takes part. The target loses health
            // although friendly fire is off and the name belongs to a character of its own side.
            deliverHit(*object("Target").findChild("Torso")->getComponent<BodyPart>(), Hit{10.0f, "Shooter"});
        } else {
            // The shooter has no brain, so the test fires for it. A shot that spares an ally still
            // counts as fired; it only reports no body part, which is why fired and part are
            // checked apart.
            ShotResult shot = heldRifle(object("Shooter")).fire(component<Character>("Shooter"), target.aimPoint());
            ASSERT_TRUE(shot.fired) << test.what;
            EXPECT_EQ(shot.part != nullptr, test.hurts) << test.what;
        }
        EXPECT_EQ(component<Health>("Target").health < 100.0f, test.hurts) << test.what;
    }
}

// A rifle bot, an ally of its standing between it and the enemy, and the enemy, all on one line.
void hunterWithAnAllyInItsLine(Engine& e) {
    // All three stand at z = 0: the ally 4 from the bot and the enemy 14 from it, so the direct
    // line to the enemy passes through the ally.
    GameObject& bot =
        buildCharacter(e, {.name = "Hunter", .side = 1, .position = {-8.0f, 0.0f, 0.0f}, .brain = BrainKind::Bot});
    giveRifle(e, bot, {.damage = 5.0f, .fireInterval = 0.2f, .spread = 0.0f});
    buildCharacter(e, {.name = "Friend", .side = 1, .position = {-4.0f, 0.0f, 0.0f}});
    // At 5 damage a shot, 1000 health lets the target outlast the tests that use this setup. The
    // bot keeps something to aim at and the health left shows whether any shot got through.
    buildCharacter(e, {.name = "Target", .side = 0, .position = {6.0f, 0.0f, 0.0f}, .maxHealth = 1000.0f});
}

// Holding fire and stepping aside are checked together: the count of held shots shows that the bot
// noticed its ally, the ally's full health that it never fired through it, and the target's loss
// that it found a clear line.
TEST_F(Bots, ABotHoldsItsFireWhileAnAllyStandsInTheLineAndStepsAsideToShoot) {
    start({}, hunterWithAnAllyInItsLine);
    component<Arena>("Arena").friendlyFire = true; // a shot into the ally would hurt it
    auto& hunter = component<BotBrain>("Hunter");
    // Without aim error, and with a weapon that has no spread, no shot can reach or miss the ally
    // by chance. The outcome rests on the bot's decision alone.
    hunter.aimErrorDegrees = 0.0f;
    hunter.aggression = 1.0f; // fights in the open
    engine_->stepSeconds(8.0);
    EXPECT_GT(hunter.shotsHeld(), 0) << "the ally stood in the line at first";
    EXPECT_FLOAT_EQ(component<Health>("Friend").health, 100.0f);
    EXPECT_LT(component<Health>("Target").health, 1000.0f) << "a step aside cleared the line";
}

// A bot held by an ally in its line does not look along the line again in every frame, only some ten
// times a second.
TEST_F(Bots, ABotHeldByAnAllyInTheLineLooksAgainTenTimesASecond) {
    start({}, hunterWithAnAllyInItsLine);
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aimErrorDegrees = 0.0f;
    hunter.aggression = 1.0f;
    hunter.strafes = false;           // stands where it is, so the ally stays in the line
    hunter.attackTurnSeconds = 60.0f; // one attack turn for the whole test
    // The first two seconds let the bot turn to its enemy and begin its attack turn. They are left
    // out by taking the difference of the counter.
    engine_->stepSeconds(2.0);
    long heldBefore = hunter.shotsHeld();
    engine_->stepSeconds(3.0);
    long looks = hunter.shotsHeld() - heldBefore;
    // Ten looks a second over 3 s give about 30, and the bounds allow a few fewer or one more. A
    // look in every frame, at 60 frames a second, would give about 180.
    EXPECT_GE(looks, 25);
    EXPECT_LE(looks, 31);
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 1000.0f) << "no shot went past the ally";
}

// With nothing to hide behind and full aggression the bot fights in the open. Its position is
// followed frame by frame to show that it moves sideways without leaving its firing range.
TEST_F(Bots, InTheOpenABotSidestepsAcrossItsEnemysLineWithinItsRangeAndFires) {
    start({}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, 7.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot);
        buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, -6.0f}, .maxHealth = 100000.0f});
    });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aggression = 1.0f;
    Character& self = component<Character>("Hunter");
    engine_->stepSeconds(1.0);
    // The spread of x is the sidestep, because bot and target face each other along z. Reading it
    // after a first second leaves the opening moves out, and the 300 frames that follow are 5 s.
    float least = self.position().x, most = least, farthest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        engine_->step();
        least = std::min(least, self.position().x);
        most = std::max(most, self.position().x);
        farthest = std::max(farthest, glm::length(self.position() - component<Character>("Target").position()));
    }
    EXPECT_EQ(hunter.state(), BotBrain::State::Engage);
    EXPECT_GT(most - least, 1.5f) << "it moved across the line";
    EXPECT_LE(farthest, hunter.firingRange);
    EXPECT_GT(component<Arena>("Arena").shotsFired, 5);
}

// A bot fires no faster than its fire interval allows, and at its weapon's pace without one.
TEST_F(Bots, ABotSpacesItsShotsByItsFireIntervalWhenItIsLongerThanItsWeapons) {
    // The longer of the two intervals decides. The weapon's own is 0.2 s, so 0 and 0.1 both give
    // about 6 / 0.2 = 30 shots; 1.0 gives about 6, and 2.5 gives 6 / 2.5 = 2.4, hence two or
    // three.
    struct Case {
        float fireInterval;
        int least, most; // shots in 6 s of firing
    } cases[] = {{0.0f, 25, 31}, {0.1f, 25, 31}, {1.0f, 5, 7}, {2.5f, 2, 3}};
    for (const Case& c : cases) {
        start({}, [](Engine& e) {
            GameObject& bot = buildCharacter(
                e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, 8.0f}, .brain = BrainKind::Bot});
            // A magazine of 1000 keeps reloads out of the count, and 1 damage against a million
            // health keeps the target standing.
            giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
            buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, -4.0f}, .maxHealth = 1e6f});
        });
        auto& hunter = component<BotBrain>("Hunter");
        hunter.fireIntervalSeconds = c.fireInterval;
        hunter.strafes = false;
        hunter.attackTurnSeconds = 100.0f; // one turn for the whole test
        // Only the 6 s after this are counted. Even at the longest interval the bot must have
        // fired once by now, or the count would include the time it took to get ready.
        engine_->stepSeconds(2.0);
        long before = component<Arena>("Arena").shotsFired;
        ASSERT_GT(before, 0) << c.fireInterval << ": it is firing";
        engine_->stepSeconds(6.0);
        long shots = component<Arena>("Arena").shotsFired - before;
        EXPECT_GE(shots, c.least) << c.fireInterval;
        EXPECT_LE(shots, c.most) << c.fireInterval;
    }
}

// A bot low on health must go to cover, vanish from its enemy's sight, come out again and fire, in
// that order. The loop remembers each stage, since the state at the end could not show the order.
TEST_F(Bots, AHurtBotFallsBackBehindCoverHidesAndPeeksOutToFire) {
    start({{"Crate", {0.0f, 1.0f, 0.0f}, {1.5f, 1.0f, 0.5f}, 0.0f, BoxKind::Cover}}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {4.0f, 0.0f, 3.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot);
        buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, -7.0f}, .maxHealth = 100000.0f});
    });
    component<Health>("Hunter").health = 30.0f; // below its cover share of 0.4
    auto& hunter = component<BotBrain>("Hunter");
    Arena& arena = component<Arena>("Arena");
    Character& self = component<Character>("Hunter");
    Character& target = component<Character>("Target");
    bool hid = false, peekedAfter = false;
    long shotsWhenHidden = -1;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine_->step();
        // This is the enemy's view, from its eyes to the bot's aim point, so it tells whether the
        // bot is hidden and not what the bot itself can see.
        bool seen = arena.lineOfSight(target.eyePosition(), self.aimPoint());
        // The first second is skipped so that a brief loss of sight on the way does not count as
        // hiding. The shot count is taken once, at the first hiding, so that only shots after it
        // pass the check below.
        if (!seen && !hid && frame > 60) {
            hid = true;
            shotsWhenHidden = arena.shotsFired;
        }
        if (hid && seen) peekedAfter = true;
    }
    EXPECT_EQ(hunter.state(), BotBrain::State::Cover);
    EXPECT_TRUE(hid) << "it got behind the crate";
    EXPECT_TRUE(peekedAfter) << "it stepped out again";
    EXPECT_GT(arena.shotsFired, shotsWhenHidden) << "and fired from there";
    EXPECT_LT(self.position().z, 3.0f) << "the crate stands between";
}

// The same fight is run twice with only the target's health share changed. They start 14 apart;
// the bot must come within 8 of the enemy at 30 percent and stay beyond 10 from the one at full
// health.
TEST_F(Bots, ABotPressesAHurtEnemyAndKeepsItsDistanceFromAHealthyOne) {
    for (float share : {1.0f, 0.3f}) {
        start({}, [](Engine& e) {
            GameObject& bot = buildCharacter(
                e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, 8.0f}, .brain = BrainKind::Bot});
            giveRifle(e, bot, {.damage = 1.0f});
            buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, -6.0f}, .maxHealth = 10000.0f});
        });
        // Set after the build, so maxHealth stays at 10000 and the share is really 0.3. At 1
        // damage a shot the share hardly changes during the 5 s.
        component<Health>("Target").health = 10000.0f * share;
        component<BotBrain>("Hunter").aggression = 1.0f;
        engine_->stepSeconds(5.0);
        float distance =
            glm::length(component<Character>("Hunter").position() - component<Character>("Target").position());
        if (share < 0.5f) EXPECT_LT(distance, 8.0f) << "it closed in on the hurt enemy";
        else EXPECT_GT(distance, 10.0f) << "it fought from where it saw the enemy";
    }
}

// Two sides of three bots each, the autoplay brain with one of them, for a minute of game time: the
// journal of deaths (when, who, by whom) and the shot count.
std::string fight(std::uint64_t seed) {
    // googletest's Test is abstract until TestBody is defined, so an empty one lets the fixture be
    // made as a plain local object. That allows several fights within one test. The framework does
    // not call SetUp or TearDown on an object made this way.
    struct Run : ArenaTest {
        void TestBody() override {}
    } run;
    std::ostringstream journal;
    characterHooks().death = [&](Health& health, const std::string& attacker) {
        // The frame number makes the journal strict: the same deaths in the same order, but one
        // frame later, already give a different text.
        journal << health.engine().time().frameCount << ' ' << health.gameObject().name() << '<' << attacker << '\n';
    };
    run.start(
        {{"A", {0.0f, 0.75f, -4.0f}, {1.0f, 0.75f, 1.0f}, 30.0f, BoxKind::Cover},
         {"B", {3.0f, 0.75f, 4.0f}, {1.5f, 0.75f, 0.5f}, 0.0f, BoxKind::Cover}},
        [](Engine& e) {
            for (int i = 0; i < 6; ++i) {
                // Even numbers go to side 0 at x = -7 and odd ones to side 1 at x = 7, with z
                // running from -5 to 5 in steps of 2. The autoplay character is number 0, so it
                // fights on side 0 at z = -5.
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
    // The total of shots also tells apart two fights that happen to have the same deaths.
    journal << "shots " << run.component<Arena>("Arena").shotsFired;
    return journal.str();
}

// Both runs with seed 7 happen in one process, so anything a fight left behind that changed the
// next one would show up as a difference. The first check makes sure that the journals hold deaths
// to compare.
TEST(BotsBySeed, TheSameSeedReplaysAFightExactly) {
    std::string first = fight(7);
    EXPECT_NE(first.find('<'), std::string::npos) << "somebody died:\n" << first;
    EXPECT_EQ(fight(7), first);
    EXPECT_NE(fight(8), first) << "another seed, another fight";
}

} // namespace

namespace {

// Five bots around one target take turns: in no frame do more than two fire, yet each fires in time.
TEST_F(Bots, ACrowdFiresAtATargetInAttackTurnsOfAtMostTwo) {
    // The setup lambda below captures nothing and can still read this, because it is a const int
    // with a constant value. Without the const it would have to be captured.
    const int bots = 5;
    start({}, [](Engine& e) {
        for (int i = 0; i < bots; ++i) {
            // A full circle in radians shared out among the bots: five of them stand 72 degrees
            // apart, each 7 from the target at the centre.
            float angle = 6.2832f * float(i) / float(bots);
            GameObject& bot = buildCharacter(e, {.name = "Bot" + std::to_string(i),
                                                 .side = 1,
                                                 .position = {7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)},
                                                 .brain = BrainKind::Bot});
            // The 1800 frames are 30 s, at most about 150 shots at 0.2 s each. A magazine of 1000
            // never runs dry, so no reload changes the ammo that the loop below compares.
            giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
        }
        buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, 0.0f}, .maxHealth = 1e6f});
    });
    std::vector<int> ammo(bots, -1);
    std::vector<bool> fired(bots, false);
    int mostAtOnce = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        engine_->step();
        int firing = 0;
        for (int i = 0; i < bots; ++i) {
            auto& weapon = *object("Bot" + std::to_string(i)).getComponentInChildren<Weapon>();
            if (weapon.ammo >= 0 && weapon.ammo != ammo[std::size_t(i)]) {
                ++firing;
                fired[std::size_t(i)] = true;
            }
            ammo[std::size_t(i)] = weapon.ammo;
        }
        mostAtOnce = std::max(mostAtOnce, firing);
        // This checks the turns handed out, at the engine's present time, while mostAtOnce checks
        // the shots really fired. A bot firing without a turn would show only in the second.
        EXPECT_LE(component<Character>("Target").attackTurns.held(engine_->time().time), AttackTurns::most);
    }
    EXPECT_LE(mostAtOnce, AttackTurns::most);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), true), bots) << "the turns go round";
}

// An enemy that hides behind a wall is hunted: a bot that chose to fight it from cover leaves the
// cover once the enemy has been out of its sight for its hunt time, and finds it.
TEST_F(Bots, ABotHuntsAnEnemyThatHidesFromIt) {
    start({{"Crate", {0.0f, 1.0f, -5.0f}, {1.0f, 1.0f, 0.5f}, 0.0f, BoxKind::Cover},
           {"Wall", {0.0f, 1.5f, 6.0f}, {4.0f, 1.5f, 0.3f}, 0.0f, BoxKind::Wall}},
          [](Engine& e) {
              GameObject& bot = buildCharacter(
                  e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, -8.0f}, .brain = BrainKind::Bot});
              giveRifle(e, bot, {.damage = 10.0f, .fireInterval = 0.2f});
              buildCharacter(e, {.name = "Hider", .side = 0, .position = {6.0f, 0.0f, 2.0f}});
          });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aggression = 0.0f; // fights from cover
    hunter.huntSeconds = 3.0f;
    engine_->stepSeconds(3.0);
    // The test means something only if the bot starts from cover, so it stops here otherwise.
    ASSERT_EQ(hunter.state(), BotBrain::State::Cover);
    // Writing the transform puts the character there at once, without a walk during which the bot
    // could follow it. The wall ends at z = 6.3 and covers x from -4 to 4.
    object("Hider").transform().localPosition = {0.0f, 0.0f, 8.5f}; // behind the wall
    // Read after the move, so damage done before the enemy hid does not count. The 15 s that
    // follow leave about 12 beyond the hunt time of 3 to walk round the wall and fire.
    float healthThen = component<Health>("Hider").health;
    engine_->stepSeconds(15.0);
    EXPECT_LT(component<Health>("Hider").health, healthThen) << "the bot left its cover and found the enemy";
}

// A target seen past the end of a wall steps behind it. The bot in its attack turn fires on at where
// the target was, hitting nothing, while the turn stays its own; then it goes round the wall along
// the navigation mesh and finds the target from the side, long before a hunt would start.
TEST_F(Bots, ABotFiresAtWhereItsEnemyWentOutOfSightThenGoesRoundTheWallToFindIt) {
    // The wall covers x from -3 to 3 at z = 3. The line from the bot at (0, -6) to the target at
    // (4, 5) crosses z = 3 at x = 4 * 9 / 11, about 3.27, so it just clears the wall's end.
    start({{"Wall", {0.0f, 1.5f, 3.0f}, {3.0f, 1.5f, 0.3f}, 0.0f, BoxKind::Wall}}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, -6.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
        buildCharacter(e, {.name = "Target", .side = 0, .position = {4.0f, 0.0f, 5.0f}, .maxHealth = 1e6f});
    });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aggression = 1.0f; // fights in the open
    hunter.strafes = false;
    // A turn and a hunt time of 100 s outlast the test. The turn cannot run out while the bot
    // fires at the wall, and a hunt cannot be what brings it round.
    hunter.attackTurnSeconds = 100.0f;
    hunter.huntSeconds = 100.0f;
    Arena& arena = component<Arena>("Arena");
    Health& target = component<Health>("Target");
    engine_->stepSeconds(3.0);
    ASSERT_TRUE(hunter.seesTarget());
    ASSERT_LT(target.health, target.maxHealth) << "it fights the target in sight";
    object("Target").transform().localPosition = {0.0f, 0.0f, 5.0f}; // behind the wall
    engine_->stepSeconds(0.5);
    // Taken half a second after the move, so damage from the last moments in sight is already in
    // it. From here until the bot has come round, health must not change at all.
    float healthThen = target.health;
    long shotsThen = arena.shotsFired;
    engine_->stepSeconds(1.5);
    EXPECT_EQ(hunter.state(), BotBrain::State::Suppress);
    EXPECT_GT(arena.shotsFired, shotsThen + 3) << "it fires at the cover";
    EXPECT_EQ(target.health, healthThen) << "the wall stops every shot";
    EXPECT_EQ(component<Character>("Target").attackTurns.held(engine_->time().time), 1) << "its turn stays taken";
    bool flanked = false;
    // Up to 10 s, ending with the first new damage. The state is sampled each quarter second and
    // remembered, because by the time the target is hit the bot may no longer be flanking.
    for (int i = 0; i < 40 && target.health == healthThen; ++i) {
        engine_->stepSeconds(0.25);
        flanked |= hunter.state() == BotBrain::State::Flank;
    }
    EXPECT_TRUE(flanked);
    EXPECT_LT(target.health, healthThen) << "found from the side";
    EXPECT_GT(component<Character>("Hunter").position().z, 3.0f) << "past the wall";
}

// Four bots see a target step behind a wall. One at a time goes round it; the others hold where they
// stand, facing where it went.
TEST_F(Bots, BotsGoRoundAHiddenEnemyOneAtATimeWhileTheOthersHold) {
    const int bots = 4;
    start({{"Wall", {0.0f, 1.5f, 3.0f}, {3.0f, 1.5f, 0.3f}, 0.0f, BoxKind::Wall}}, [](Engine& e) {
        for (int i = 0; i < bots; ++i) {
            GameObject& bot = buildCharacter(e, {.name = "Bot" + std::to_string(i),
                                                 .side = 1,
                                                 .position = {-3.0f + 2.0f * float(i), 0.0f, -6.0f},
                                                 .brain = BrainKind::Bot});
            giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
        }
        buildCharacter(e, {.name = "Target", .side = 0, .position = {6.0f, 0.0f, 5.0f}, .maxHealth = 1e6f});
    });
    auto brain = [&](int i) -> BotBrain& { return component<BotBrain>("Bot" + std::to_string(i)); };
    for (int i = 0; i < bots; ++i) {
        brain(i).aggression = 1.0f; // fights in the open
        brain(i).strafes = false;
        // With firing at the cover switched off, the bots turn to flanking or holding without that
        // stage in between. The long hunt time keeps hunting out as well.
        brain(i).suppresses = false;
        brain(i).huntSeconds = 100.0f;
    }
    engine_->stepSeconds(2.0);
    for (int i = 0; i < bots; ++i) ASSERT_TRUE(brain(i).seesTarget()) << "bot " << i;
    object("Target").transform().localPosition = {0.0f, 0.0f, 5.0f}; // behind the wall
    // The highest number of bots flanking in any one frame. Being exactly 1 at the end says two
    // things: somebody went, and no two ever went together.
    int mostFlanking = 0;
    bool held = false;
    // Every frame of the 3 s is looked at, since an overlap of a single frame would slip through a
    // coarser sampling.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        engine_->step();
        int flanking = 0;
        for (int i = 0; i < bots; ++i) {
            flanking += brain(i).state() == BotBrain::State::Flank ? 1 : 0;
            held |= brain(i).state() == BotBrain::State::Hold;
        }
        mostFlanking = std::max(mostFlanking, flanking);
    }
    EXPECT_EQ(mostFlanking, 1) << "one goes round";
    EXPECT_TRUE(held) << "the others hold";
}

// A bot that chooses to fight from cover passes over the box its enemy stands at: from its far side
// it would peek out at the enemy from point blank.
TEST_F(Bots, ABotTakesCoverAwayFromTheBoxItsEnemyStandsAt) {
    // The target at x = 1.8 stands 0.8 from the near box's side, so any spot behind that box is
    // close to it. The far box's centre is 7.8 and 6 away along x and z, about 9.8 in all, beyond
    // the clearance of 9.
    start({{"Near", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, BoxKind::Cover},
           {"Far", {-6.0f, 1.0f, 6.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, BoxKind::Cover}},
          [](Engine& e) {
              GameObject& bot = buildCharacter(
                  e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, -8.0f}, .brain = BrainKind::Bot});
              giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
              buildCharacter(e, {.name = "Target", .side = 0, .position = {1.8f, 0.0f, 0.0f}, .maxHealth = 1e6f});
          });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aggression = 0.0f; // fights from cover
    engine_->stepSeconds(0.5);
    ASSERT_EQ(hunter.state(), BotBrain::State::Cover);
    glm::vec3 hidAt = component<Character>("Hunter").position();
    // The position is stored before each step and only while the bot is still in cover. When it
    // leaves to hunt, hidAt keeps the last place it was seen in cover and not a point on its way
    // out.
    for (int i = 0; i < 40 && hunter.state() == BotBrain::State::Cover; ++i) { // until it hunts the unseen enemy
        hidAt = component<Character>("Hunter").position();
        engine_->stepSeconds(0.25);
    }
    glm::vec3 apart = hidAt - component<Character>("Target").position();
    EXPECT_GT(glm::length(glm::vec3(apart.x, 0.0f, apart.z)), 9.0f) << "its cover clearance";
}

// A target seen and then gone where no way leads (a closed pen) is searched for first where it was
// last seen.
TEST_F(Bots, ABotThatLostItsEnemySearchesWhereItWasLastSeenFirst) {
    // Four walls around (-7, 7) close off x from -9 to -5 and z from 5 to 9. They meet at the
    // corners, so no path leads in and no line of sight leads out.
    start({{"PenN", {-7.0f, 1.5f, 9.0f}, {2.0f, 1.5f, 0.3f}, 0.0f, BoxKind::Wall},
           {"PenS", {-7.0f, 1.5f, 5.0f}, {2.0f, 1.5f, 0.3f}, 0.0f, BoxKind::Wall},
           {"PenW", {-9.0f, 1.5f, 7.0f}, {0.3f, 1.5f, 2.0f}, 0.0f, BoxKind::Wall},
           {"PenE", {-5.0f, 1.5f, 7.0f}, {0.3f, 1.5f, 2.0f}, 0.0f, BoxKind::Wall}},
          [](Engine& e) {
              GameObject& bot = buildCharacter(
                  e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, -6.0f}, .brain = BrainKind::Bot});
              giveRifle(e, bot, {.damage = 1.0f, .fireInterval = 0.2f, .magazine = 1000});
              buildCharacter(e, {.name = "Target", .side = 0, .position = {6.0f, 0.0f, 4.0f}, .maxHealth = 1e6f});
          });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.aggression = 1.0f;
    // Suppressing and flanking are off and the hunt starts after 1 s, so the search is the first
    // thing the bot does about its lost enemy.
    hunter.suppresses = false;
    hunter.flanks = false;
    hunter.huntSeconds = 1.0f;
    Character& self = component<Character>("Hunter");
    engine_->stepSeconds(2.0);
    ASSERT_TRUE(hunter.seesTarget());
    // Copied before the target is moved, since this is the place the bot has to remember: (6, 0,
    // 4), far from the pen.
    glm::vec3 seenAt = component<Character>("Target").position();
    object("Target").transform().localPosition = {-7.0f, 0.0f, 7.0f}; // in the pen
    bool searching = false;
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        engine_->stepSeconds(0.25);
        ASSERT_FALSE(hunter.seesTarget());
        searching |= hunter.state() == BotBrain::State::Search;
        // The closest approach over 15 s. Together with the last check, which wants the bot more
        // than 3 away at the end, it shows that the bot came to this place and then left it.
        nearest = std::min(nearest, glm::length(self.position() - seenAt));
    }
    EXPECT_TRUE(searching);
    EXPECT_LT(nearest, 2.0f) << "it went to where the target was seen";
    EXPECT_EQ(hunter.state(), BotBrain::State::Seek) << "and then seeks where it is";
    EXPECT_GT(glm::length(self.position() - seenAt), 3.0f);
}

// An ally standing still on the bot's way, square across it, pushes the bot straight back each step:
// held there, the bot steps aside and goes on to its enemy.
TEST_F(Bots, ABotHeldOnItsWayStepsAsideAndGoesOn) {
    start({}, [](Engine& e) {
        GameObject& bot =
            buildCharacter(e, {.name = "Hunter", .side = 1, .position = {0.0f, 0.0f, -8.0f}, .brain = BrainKind::Bot});
        giveRifle(e, bot);
        buildCharacter(e, {.name = "Blocker", .side = 1, .position = {0.0f, 0.0f, -6.0f}});
        buildCharacter(e, {.name = "Target", .side = 0, .position = {0.0f, 0.0f, 8.0f}});
    });
    auto& hunter = component<BotBrain>("Hunter");
    hunter.viewRange = 1.0f; // never sees the target, so walks all the way to it
    Character& self = component<Character>("Hunter");
    engine_->stepSeconds(1.0);
    // The ally stands at z = -6, so a bot still short of -6.5 after a second has run into it.
    // Without this check a bot that merely walked past would also satisfy the end of the test.
    ASSERT_LT(self.position().z, -6.5f) << "held behind the ally";
    engine_->stepSeconds(3.0);
    EXPECT_EQ(hunter.state(), BotBrain::State::Seek);
    EXPECT_GT(self.position().z, 0.0f) << "past the ally and on to the target";
}

// Hiding is tested from both sides. The player puts the crate between itself and the watcher,
// stays there, and has to change sides when the watcher does. The watcher has no brain, so it
// moves only when the test moves it.
TEST_F(Bots, AHidingPlayerRunsBehindTheCoverNearestToItFromTheBotAndStaysWithoutFiring) {
    start({{"Crate", {4.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.5f}, 0.0f, BoxKind::Cover}}, [](Engine& e) {
        GameObject& player = buildCharacter(
            e, {.name = "Player", .side = 0, .position = {4.0f, 0.0f, -3.0f}, .brain = BrainKind::Autoplay});
        giveRifle(e, player);
        buildCharacter(e, {.name = "Watcher", .side = 1, .position = {4.0f, 0.0f, -9.0f}});
    });
    component<AutoplayBrain>("Player").setSkill(AutoplaySkill::Hide);
    Arena& arena = component<Arena>("Arena");
    Character& self = component<Character>("Player");
    Character& watcher = component<Character>("Watcher");
    engine_->step();
    ASSERT_TRUE(arena.lineOfSight(watcher.eyePosition(), self.aimPoint())) << "in the open at first";
    engine_->stepSeconds(4.0);
    EXPECT_FALSE(arena.lineOfSight(watcher.eyePosition(), self.aimPoint())) << "the crate stands between";
    // The player must not drift once hidden: over the next 6 s it may end up no more than 5 cm
    // from here.
    glm::vec3 hidden = self.position();
    engine_->stepSeconds(6.0);
    EXPECT_LT(glm::length(self.position() - hidden), 0.05f) << "it stays where it hid";
    EXPECT_EQ(arena.shotsFired, 0) << "it never fires";
    // Seen from the other side, it moves behind the crate from there.
    object("Watcher").transform().localPosition = {4.0f, 0.0f, 9.0f};
    // One step lets the moved watcher take effect before sight is tested. The player must be
    // visible now, or the second hiding would prove nothing.
    engine_->step();
    ASSERT_TRUE(arena.lineOfSight(watcher.eyePosition(), self.aimPoint()));
    engine_->stepSeconds(4.0);
    EXPECT_FALSE(arena.lineOfSight(watcher.eyePosition(), self.aimPoint())) << "the crate stands between again";
    EXPECT_EQ(arena.shotsFired, 0);
}

// Two bots look at the small crate beside a hiding player from either side: no spot behind it hides
// the player from both, so it runs behind the big block, which does, and stays. Its time and the hits
// it takes are told apart next to cover and in the open.
TEST_F(Bots, AHidingPlayerRunsWhereNoEnemySeesItAndTalliesItsTimeAndDamageInCover) {
    start({{"Crate", {0.0f, 1.0f, -3.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, BoxKind::Cover},
           {"Block", {0.0f, 1.0f, 5.0f}, {3.0f, 1.0f, 3.0f}, 0.0f, BoxKind::Cover}},
          [](Engine& e) {
              GameObject& player = buildCharacter(
                  e, {.name = "Player", .side = 0, .position = {2.0f, 0.0f, -4.0f}, .brain = BrainKind::Autoplay});
              giveRifle(e, player);
              buildCharacter(e, {.name = "West", .side = 1, .position = {-8.0f, 0.0f, -8.0f}});
              buildCharacter(e, {.name = "East", .side = 1, .position = {8.0f, 0.0f, -8.0f}});
          });
    auto& brain = component<AutoplayBrain>("Player");
    brain.setSkill(AutoplaySkill::Hide);
    Arena& arena = component<Arena>("Arena");
    Character& self = component<Character>("Player");
    // Looks from the named enemy's eyes to the player's aim point, the same question for both, so
    // hiding from one while standing in view of the other fails.
    auto seenBy = [&](const char* name) {
        return arena.lineOfSight(component<Character>(name).eyePosition(), self.aimPoint());
    };
    engine_->step();
    ASSERT_TRUE(seenBy("West") && seenBy("East")) << "in sight of both at first";
    engine_->stepSeconds(8.0);
    EXPECT_FALSE(seenBy("West"));
    EXPECT_FALSE(seenBy("East"));
    EXPECT_GT(self.position().z, 5.0f) << "behind the block";
    glm::vec3 hidden = self.position();
    // A copy taken once the player is hidden. The checks below compare it with a second one, so
    // the run to the block stays out of the 2 s and the one hit being measured.
    AutoplayBrain::CoverTally before = brain.coverTally();
    // Neither enemy has a brain or a rifle, so this is the only damage in the test. It has to be
    // booked as taken in cover, all 10 of it, and leave the damage in the open as it was.
    deliverHit(*object("Player").findChild("Torso")->getComponent<BodyPart>(), Hit{10.0f, "West"});
    engine_->stepSeconds(2.0);
    EXPECT_LT(glm::length(self.position() - hidden), 0.05f) << "it stays where it hid";
    AutoplayBrain::CoverTally after = brain.coverTally();
    EXPECT_GT(before.openSeconds, 0.5) << "the run there was in the open";
    // The tolerance of 0.05 s is three frames at 60 a second. The time in the open, checked next,
    // must not grow at all.
    EXPECT_NEAR(after.coverSeconds - before.coverSeconds, 2.0, 0.05);
    EXPECT_DOUBLE_EQ(after.openSeconds, before.openSeconds);
    EXPECT_DOUBLE_EQ(after.coverDamage - before.coverDamage, 10.0);
    EXPECT_DOUBLE_EQ(after.openDamage, before.openDamage);
    EXPECT_EQ(arena.shotsFired, 0) << "it never fires";
}

// Weapon choice is followed over several magazines: rifle, pistol while the rifle reloads, rifle
// again. Then the target is put right in front of the player to bring out the knife.
TEST_F(Bots, ThePlayersAutoplayBrainTakesThePistolWhileTheRifleReloadsAndTheKnifeWithinItsReach) {
    start({}, [](Engine& e) {
        GameObject& player = buildCharacter(
            e, {.name = "Player", .side = 0, .position = {0.0f, 0.0f, 6.0f}, .brain = BrainKind::Autoplay});
        // Five rounds at 0.1 s are gone in about half a second and the reload takes 2 s, so the 8
        // s watched below hold several reloads.
        giveRifle(e, player, {.damage = 1.0f, .fireInterval = 0.1f, .spread = 0.0f, .magazine = 5, .reloadSeconds = 2.0f});
        GameObject& hands = *player.findChild("RightHand");
        GameObject& sides = *player.findChild("RightHolster");
        equip(player, 0, &buildWeapon(e, hands, {.name = "Pistol", .damage = 1.0f, .spread = 0.0f}),
              &e.createObject("PistolSide", &sides));
        // The knife goes in slot 3 and has no magazine. Its range of 2 is what the last part of
        // the test depends on.
        equip(player, 3, &buildWeapon(e, hands, {.name = "Knife", .damage = 1.0f, .range = 2.0f, .magazine = 0}),
              &e.createObject("KnifeSide", &sides));
        GameObject& target = buildCharacter(e, {.name = "Target", .side = 1, .position = {0.0f, 0.0f, -6.0f}});
        target.getComponent<Health>()->health = target.getComponent<Health>()->maxHealth = 100000.0f;
    });
    component<AutoplayBrain>("Player").setSkill(AutoplaySkill::Expert);
    auto& inventory = component<Inventory>("Player");
    // Kept by slot, so its reloading can be asked about while another weapon is in hand.
    Weapon& rifle = *inventory.weaponIn(1);
    std::vector<std::string> held;
    bool pistolInReload = false, rifleAfter = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine_->step();
        std::string now = inventory.currentWeapon()->gameObject().name();
        if (held.empty() || held.back() != now) held.push_back(now);
        if (rifle.reloading(engine_->time().time) && now == "Pistol") pistolInReload = true;
        // Counts only after the pistol has been seen during a reload. The rifle held at the start
        // would otherwise pass for the switch back.
        if (pistolInReload && now == "Rifle") rifleAfter = true;
    }
    EXPECT_TRUE(pistolInReload) << "the pistol while the rifle reloads";
    EXPECT_TRUE(rifleAfter) << "and the rifle again once it is loaded";

    // Placed 1.2 from wherever the fight has taken the player, inside the knife's range of 2. Half
    // a second is then enough time for the switch.
    object("Target").transform().localPosition = component<Character>("Player").position() + glm::vec3(0.0f, 0.0f, -1.2f);
    engine_->stepSeconds(0.5);
    EXPECT_EQ(inventory.currentWeapon()->gameObject().name(), "Knife") << "a bot within the knife's reach";
}

} // namespace
