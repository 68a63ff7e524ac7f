// Shots are rays through the arena's collision world: they land on the body part in their way, cover
// stops them, and a hit reaches the health through the body part's hook or its default handling.
// A shot sounds where it happens: the shot, the reload, an empty trigger, a blade's hit, a whizz by.
#include "CharacterTestArena.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/WorldTransform.h"
#include "support/TestScenes.h"

using namespace character_testing;

namespace {

// A shooter at x = -5 facing a target at x = 5, a rifle with no spread; cover optional.
class Shots : public ArenaTest {
protected:
    // Slot 1, where giveRifle puts the rifle, is the slot a character starts with in hand, so a
    // shot can follow at once. With a spread of zero the ray goes exactly where it is aimed, and
    // the checks can name a body part and a hit point.
    void build(std::vector<BoxSetup> cover) {
        start(std::move(cover), [](Engine& e) {
            GameObject& shooter = buildCharacter(e, {.name = "Shooter", .side = 1, .position = {-5.0f, 0.0f, 0.0f}});
            giveRifle(e, shooter, {.damage = 10.0f, .spread = 0.0f});
            buildCharacter(e, {.name = "Target", .side = 0, .position = {5.0f, 0.0f, 0.0f}});
        });
    }
    // Reads the part's world position at the moment of the call, so a target that has moved is
    // still aimed at correctly. No time passes in here: a caller that wants a second shot must
    // step the engine past the fire interval first.
    ShotResult shootAt(const std::string& part) {
        auto& shooter = component<Character>("Shooter");
        glm::vec3 aim = worldPosition(*object("Target").findChild(part));
        return shooter.inventory()->currentWeapon()->fire(shooter, aim);
    }
};

TEST_F(Shots, AShotLandsOnTheBodyPartItMeetsAndItsMultiplierScalesTheDamage) {
    build({});
    // The target is not healed between cases, so healthAfter runs on from 100: the torso takes 10
    // x 1 and leaves 90, the head takes 10 x 2 and leaves 70, the legs take 10 x 0.75 and leave
    // 62.5. Reordering the cases changes the expected numbers.
    struct Case {
        const char* part;
        float healthAfter;
    } cases[] = {{"Torso", 90.0f}, {"Head", 70.0f}, {"Legs", 62.5f}};
    auto& target = component<Health>("Target");
    for (const Case& c : cases) {
        engine_->stepSeconds(1.0); // past the fire interval
        ShotResult shot = shootAt(c.part);
        ASSERT_TRUE(shot.fired);
        ASSERT_NE(shot.part, nullptr) << c.part;
        EXPECT_EQ(shot.part->gameObject().name(), c.part);
        EXPECT_FLOAT_EQ(target.health, c.healthAfter) << c.part;
        EXPECT_EQ(target.lastAttacker, "Shooter");
        EXPECT_EQ(target.lastAttackerObject.get(), &object("Shooter")) << "the hit knows who dealt it";
    }
    Arena& arena = component<Arena>("Arena");
    EXPECT_EQ(arena.shotsFired, 3);
    EXPECT_EQ(arena.shotsHit, 3);
}

TEST_F(Shots, CoverBetweenShooterAndTargetStopsTheShot) {
    // Position and half sizes: the crate reaches from x = -0.5 to 0.5 and from the floor up to 1.5
    // m. That hides the torso but leaves the line to the head free.
    build({{"Crate", {0.0f, 0.75f, 0.0f}, {0.5f, 0.75f, 2.0f}, 0.0f, BoxKind::Cover}});
    ShotResult low = shootAt("Torso");
    ASSERT_TRUE(low.fired);
    // A shot that meets no body part still counts as fired; only the null part tells the two
    // apart.
    EXPECT_EQ(low.part, nullptr);
    EXPECT_NEAR(low.end.x, -0.5f, 0.01f) << "the ray stops on the crate's near face";
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 100.0f);

    engine_->stepSeconds(1.0);
    ShotResult high = shootAt("Head"); // the head shows above the crate
    ASSERT_NE(high.part, nullptr);
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 80.0f);
}

TEST_F(Shots, AMovedTargetIsHitWhereItStandsNowAndTheNextShotWaitsForTheInterval) {
    build({});
    // The walk lasts until stop(), so the target spends the whole second moving along z and has
    // left the place where it was built.
    component<Character>("Target").move({0.0f, 0.0f, 1.0f});
    engine_->stepSeconds(1.0);
    component<Character>("Target").stop();
    ASSERT_TRUE(shootAt("Torso").part);
    // No step lies between the two shots, so the clock has not moved. The health of 90 below
    // confirms that the refused shot dealt nothing.
    EXPECT_FALSE(shootAt("Torso").fired) << "within the fire interval";
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 90.0f);
}

TEST_F(Shots, TheHitHookReplacesTheDefaultHandlingAndCanUseItsSteps) {
    build({});
    std::vector<std::string> seen;
    // The hook holds a reference to a local of this test. That works because the fixture's
    // destructor empties the hooks before its engine is destroyed.
    characterHooks().bodyPartHit = [&](BodyPart& part, Hit& hit) {
        seen.push_back(part.gameObject().name() + " " + hit.attacker);
        Health* health = part.resolveHealth();
        // A failed ASSERT returns from the lambda alone, not from the test, and the hit is then
        // not passed on.
        ASSERT_NE(health, nullptr);
        // Applies the multiplier twice to differ from the default: 10 x 2 x 2 = 40 for the head,
        // leaving 60. passOn() delivers the damage as it stands; if it multiplied again, the loss
        // would be 80.
        hit.damage = hit.damage * part.damageMultiplier * part.damageMultiplier;
        part.passOn(hit);
    };
    shootAt("Head");
    EXPECT_EQ(seen, (std::vector<std::string>{"Head Shooter"}));
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 60.0f);

    // The torso's multiplier is 1, so squaring it changes nothing and 5 points come off the 60
    // left.
    deliverHit(*object("Target").findChild("Torso")->getComponent<BodyPart>(), Hit{5.0f, "Driver"});
    EXPECT_EQ(seen.back(), "Torso Driver") << "a hit delivered by hand takes the same road";
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 55.0f);
}

TEST_F(Shots, ABodyPartSendsHitsToItsOverrideTargetAndNowhereWithoutAHealth) {
    build({});
    auto& torso = *object("Target").findChild("Torso")->getComponent<BodyPart>();
    // The override wins over the health of the character the part belongs to, so the target stays
    // at 100 while the shooter pays the 10 points.
    torso.overrideTarget = &component<Health>("Shooter");
    deliverHit(torso, Hit{10.0f, "X"});
    EXPECT_FLOAT_EQ(component<Health>("Shooter").health, 90.0f);
    EXPECT_FLOAT_EQ(component<Health>("Target").health, 100.0f);

    GameObject& loose = engine_->createObject("Loose");
    auto& orphan = loose.addComponent<BodyPart>();
    EXPECT_EQ(orphan.resolveHealth(), nullptr);
    deliverHit(orphan, Hit{10.0f, "X"}); // goes nowhere, and nothing breaks
}

// The target hears: its ears face -z, so the shooter at x = -5 is on its left.
class ShotSounds : public Shots {
protected:
    // Each call replaces the engine, so references into an earlier arena are dead afterwards. The
    // closing heard() throws away what the first frames recorded, leaving a test with only the
    // sounds of its own shots.
    void hear(WeaponDef weapon) {
        start({}, [weapon](Engine& e) {
            GameObject& shooter = buildCharacter(e, {.name = "Shooter", .side = 1, .position = {-5.0f, 0.0f, 0.0f}});
            giveRifle(e, shooter, weapon);
            buildCharacter(e, {.name = "Target", .side = 0, .position = {5.0f, 0.0f, 0.0f}})
                .addComponent<AudioListener>();
        });
        engine_->step();
        heard();
    }
    // Takes the clips recorded since the last call, so calling it also clears them. "step" clips
    // are left out because they would mix with the sounds under test, and lastPan keeps its old
    // value when nothing else was heard.
    std::vector<std::string> heard() {
        std::vector<std::string> clips;
        for (const auto& each : audioSystem(*engine_).recording().takeNew()) {
            if (each.clip == "step") continue;
            clips.push_back(each.clip);
            lastPan = each.pan;
        }
        return clips;
    }
    // Offsets the aim along z, at right angles to the line between the two characters, so the shot
    // passes the listener's head at roughly that distance. Zero aims straight at the eyes and
    // strikes the body.
    ShotResult shootBeside(float metres) {
        auto& shooter = component<Character>("Shooter");
        glm::vec3 aim = component<Character>("Target").eyePosition() + glm::vec3(0.0f, 0.0f, metres);
        return shooter.inventory()->currentWeapon()->fire(shooter, aim);
    }
    float lastPan = 0.0f;
};

TEST_F(ShotSounds, TheLastRoundStartsAReloadAndATriggerPulledOnTheEmptyMagazineClicksOnce) {
    // Two rounds make the second shot the last one. A miss of 3 m is wide enough to add neither a
    // hit nor a whizz to the clips.
    hear({.spread = 0.0f, .magazine = 2, .reloadSeconds = 1.0f, .sound = "rifle"});
    ASSERT_TRUE(shootBeside(3.0f).fired);
    EXPECT_EQ(heard(), std::vector<std::string>{"rifle"});
    EXPECT_NEAR(lastPan, -1.0f, 0.01f) << "heard from the left";
    engine_->stepSeconds(0.5);
    ASSERT_TRUE(shootBeside(3.0f).fired);
    EXPECT_EQ(heard(), (std::vector<std::string>{"rifle", "reload"}));
    // The clock stands still during these pulls, so all three fall within the reload that the last
    // round began.
    for (int pull = 0; pull < 3; ++pull) EXPECT_FALSE(shootBeside(3.0f).fired);
    EXPECT_EQ(heard(), std::vector<std::string>{"empty"}) << "one click, however long the trigger is held";
    // Just past the reload time of 1.0 s, counted from the last shot.
    engine_->stepSeconds(1.1);
    EXPECT_TRUE(shootBeside(3.0f).fired);
    EXPECT_EQ(heard(), std::vector<std::string>{"rifle"}) << "reloaded";
}

TEST_F(ShotSounds, AShotPassingCloseByTheListenerWhizzesAndABladesHitStabs) {
    struct Case {
        const char* what;
        float beside;
        std::vector<std::string> heard;
    };
    // The whizz belongs to a near miss: 4 m is too far for it, 1 m is close enough, and a shot
    // that strikes the body gives the hit sound instead.
    for (const Case& each : {Case{"far beside", 4.0f, {"rifle"}}, Case{"close by", 1.0f, {"rifle", "whizz"}},
                             Case{"on the body", 0.0f, {"rifle", "stab"}}}) {
        SCOPED_TRACE(each.what);
        // Building afresh for each case gives it a full magazine and no fire interval left over
        // from the case before.
        hear({.range = 50.0f, .spread = 0.0f, .sound = "rifle", .hitSound = "stab"});
        ASSERT_TRUE(shootBeside(each.beside).fired);
        EXPECT_EQ(heard(), each.heard);
    }
}

} // namespace
