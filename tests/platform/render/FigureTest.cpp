// A figure stands on its skeleton and moves like a person: the hands reach what they hold, the feet
// stay planted while they bear the body whichever way it goes, a standing figure keeps its limbs
// still while a running one moves them, each action moves the bones it should, and a figure costs
// a few hundred triangles near and fewer far. A character tells its figure what it is doing: its
// velocity in its own terms whichever way it faces, the kick of a shot, a reload under way, the
// flinch of a hit, a knife's swing and the fall once dead, each fading as it should; and it holds
// the weapon of the slot drawn and carries the others.
#include "platform/render/Figure.h"
#include "platform/render/MeshShape.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterLook.h"
#include "platform/character/CharacterTestArena.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/render/ItemModel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using namespace engine;

// Gives every test weapon the same grey colour and its shape's default parts, so the shape is the
// only thing that differs between cases.
FigureWeapon figureWeapon(WeaponShape shape) { return {shape, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f), defaultParts(shape)}; }

// The fourth component of 1 makes the frame's translation count, as a point needs; the barrel
// direction below uses 0 to leave it out.
glm::vec3 placed(const glm::mat4& frame, const glm::vec3& local) { return glm::vec3(frame * glm::vec4(local, 1.0f)); }
// The grip is 0.05 down the hand bone's own y axis, so it turns with the hand. The tests compare
// it with points on the held weapon.
glm::vec3 handGrip(const SkeletonPose& skeleton, Bone hand) { return placed(skeleton.frame(hand), {0.0f, -0.05f, 0.0f}); }

// Runs each shape at a lowered, level and raised aim, since arms that reach at level pitch may
// miss when the weapon tilts. Grip points are given in the weapon's own space and carried into the
// figure's by pose.held.
TEST(Figure, HoldsARifleAtTheShoulderInBothHandsAPistolInBothAndAKnifeInTheRightAimedWithThePitch) {
    struct Case {
        WeaponShape shape;
        bool bothHands;
    };
    for (auto [shape, bothHands] : {Case{WeaponShape::Rifle, true}, Case{WeaponShape::Pistol, true}, Case{WeaponShape::Knife, false}})
        for (float pitch : {-30.0f, 0.0f, 35.0f}) {
            SCOPED_TRACE(std::string(weaponShapeName(shape)) + " at " + std::to_string(pitch));
            FigureWeapon weapon = figureWeapon(shape);
            WeaponGrips grips = weaponGrips(weapon);
            FigurePose pose = poseFigure({.aimPitch = pitch}, &weapon);
            const SkeletonPose& skeleton = pose.skeleton;
            // The weapon's origin is where the right hand grips it, so this distance is near zero
            // for all three shapes. The left hand is allowed four times the slack.
            EXPECT_LT(glm::distance(handGrip(skeleton, Bone::RightHand), placed(pose.held, {0, 0, 0})), 0.005f);
            if (bothHands) {
                // The support grip is dereferenced only for the two-handed shapes; the knife takes
                // the other branch and never reads it.
                EXPECT_LT(glm::distance(handGrip(skeleton, Bone::LeftHand), placed(pose.held, *grips.support)), 0.02f)
                    << "the other hand reaches its grip";
            } else {
                EXPECT_GT(glm::distance(handGrip(skeleton, Bone::LeftHand), placed(pose.held, {0, 0, 0})), 0.15f) << "a knife takes one hand";
            }
            if (shape == WeaponShape::Rifle) {
                EXPECT_LT(glm::distance(placed(pose.held, grips.butt), skeleton.joint(Bone::RightUpperArm)), 0.12f)
                    << "the butt rests at the shoulder";
            }
            // The remaining checks concern a barrel, so the knife leaves the loop here.
            if (shape == WeaponShape::Knife) continue;
            // The weapon points along its own -z. The result has unit length, so the arcsine of
            // its y is its elevation: at pitch 35 y is about 0.57.
            glm::vec3 barrel = glm::normalize(glm::vec3(pose.held * glm::vec4(0, 0, -1, 0)));
            EXPECT_NEAR(glm::degrees(std::asin(barrel.y)), pitch, 1.0f) << "the barrel follows the aim";
            // Elevation alone would also accept a barrel pointing backwards. At the steepest
            // pitch, 35, a straight barrel has z near -0.82, so -0.7 leaves a little room for
            // sideways turn.
            EXPECT_LT(barrel.z, -0.7f) << "and points ahead";
        }
}

// The figure walks on the spot in its own space; carried along at its velocity, a foot on the
// ground must not move in the world.
TEST(Figure, FeetStayPlantedWhileTheyBearTheBodyForwardsBackwardsAndSideways) {
    // Here x is to the figure's right and y is forwards, so the cases are two forward speeds, one
    // backward, one sideways and one diagonal backwards to the left.
    for (glm::vec2 velocity : {glm::vec2(0, 3), glm::vec2(0, 6), glm::vec2(0, -3), glm::vec2(3, 0), glm::vec2(-2, 2)}) {
        SCOPED_TRACE("velocity " + std::to_string(velocity.x) + ", " + std::to_string(velocity.y));
        const FigureWeapon rifle = figureWeapon(WeaponShape::Rifle);
        // Sampling is fine enough to tell planted from carried: at speed 6 the body moves 0.025
        // between samples, far more than the 0.0015 a planted foot may slip.
        const double dt = 1.0 / 240.0;
        Gait gait = gaitAt(glm::length(velocity));
        // The next line divides by the frequency, so a gait that does not step must end the test
        // here.
        ASSERT_GT(gait.frequency, 0.0f);
        // Enough samples for one whole gait cycle, in which both feet get their turn on the
        // ground. A frequency of 1.5 would give 160 steps.
        int steps = int(1.0 / (gait.frequency * dt)), planted[2] = {0, 0};
        float slid = 0.0f, lowest = 1.0f;
        glm::vec3 last[2];
        bool lastDown[2] = {false, false};
        for (int step = 0; step <= steps; ++step) {
            double t = 10.0 + step * dt;
            // Forwards is -z in the figure's space, hence the minus on velocity.y. The velocity is
            // constant, so the position is simply velocity times time and needs no summing up.
            glm::vec3 body{velocity.x * float(t), 0.0f, -velocity.y * float(t)};
            FigurePose pose = poseFigure({.time = t, .velocity = velocity}, &rifle);
            for (int side = 0; side < 2; ++side) {
                glm::vec3 ankle = body + pose.skeleton.joint(side == 0 ? Bone::LeftFoot : Bone::RightFoot);
                lowest = std::min(lowest, ankle.y);
                // Together with the check on the lowest ankle, this places a standing ankle
                // between 0.069 and 0.0705 above the ground; anything higher counts as lifted.
                bool down = ankle.y < 0.0705f;
                // Slip is measured only between two samples that are both down, so landing and
                // lifting do not count. It also keeps last from being read before its first
                // assignment, because lastDown starts false.
                if (down && lastDown[side]) {
                    ++planted[side];
                    slid = std::max(slid, glm::distance(glm::vec2(ankle.x, ankle.z), glm::vec2(last[side].x, last[side].z)));
                }
                last[side] = ankle;
                lastDown[side] = down;
            }
        }
        EXPECT_GT(lowest, 0.069f) << "no foot sinks into the ground";
        // With 160 steps each foot needs more than 40 planted pairs. This gives the slide check
        // its meaning: if no foot ever came down, slid would stay 0 and pass.
        for (int side = 0; side < 2; ++side) EXPECT_GT(planted[side], steps / 4) << "each foot bears the body a while";
        EXPECT_LT(slid, 0.0015f) << "a planted foot slides";
    }
}

// The model matrices of the meshes drawn for one figure, with the torso kept apart because
// breathing moves it while the limbs rest.
struct DrawnLimbs {
    std::vector<glm::mat4> limbs, chest;
};

// Draws the figure at the origin and sorts its meshes by body part. Each FigurePart names a run of
// the draw list, from first for count entries, which is how a mesh is traced back to its limb.
DrawnLimbs drawnAt(double time, glm::vec2 velocity, const FigureLook& look) {
    DrawList list;
    std::vector<FigurePart> parts;
    addFigure(list, glm::mat4(1.0f), look, {.time = time, .velocity = velocity}, FigureDetail::Near, &parts);
    static const std::set<std::string_view> limbNames{"leftUpperArm", "leftLowerArm", "leftHand", "rightUpperArm",
                                                      "rightLowerArm", "rightHand", "leftUpperLeg", "leftLowerLeg",
                                                      "leftFoot", "rightUpperLeg", "rightLowerLeg", "rightFoot"};
    DrawnLimbs drawn;
    for (const FigurePart& part : parts)
        for (std::size_t i = part.first; i < part.first + part.count; ++i) {
            if (limbNames.count(part.name)) drawn.limbs.push_back(list.meshes[i].model);
            if (part.name == "torso") drawn.chest.push_back(list.meshes[i].model);
        }
    return drawn;
}

// The furthest any corner of a unit cube travels between two drawings. Using corners rather than
// the centre also catches a mesh that only turns or stretches. Meshes are paired by index, so both
// lists must come from the same look; two empty lists give 0.
float largestMove(const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b) {
    float most = 0.0f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c choose the signs: c = 5 gives (0.5, -0.5, 0.5).
            glm::vec4 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f, 1.0f);
            most = std::max(most, glm::distance(glm::vec3(a[i] * corner), glm::vec3(b[i] * corner)));
        }
    return most;
}

TEST(Figure, ARunningFiguresLimbsMoveFromFrameToFrameAndAStandingOnesOnlyBreathe) {
    FigureLook unarmed, armed;
    armed.held = figureWeapon(WeaponShape::Rifle);
    for (const FigureLook* look : {&unarmed, &armed}) {
        SCOPED_TRACE(look->held ? "with a rifle" : "with empty hands");
        DrawnLimbs standing = drawnAt(3.0, {0, 0}, *look), later = drawnAt(4.3, {0, 0}, *look);
        // Without this count, an empty list would make the stillness check below pass, as nothing
        // moves in it.
        ASSERT_EQ(standing.limbs.size(), 12u);
        // Exact equality is meant: a standing figure's limbs must not drift at all, even though
        // the chest they hang from is breathing.
        EXPECT_EQ(largestMove(standing.limbs, later.limbs), 0.0f);
        EXPECT_GT(largestMove(standing.chest, later.chest), 0.002f) << "the chest breathes";
        DrawnLimbs running = drawnAt(3.0, {0, 6}, *look), next = drawnAt(3.0 + 1.0 / 15.0, {0, 6}, *look);
        EXPECT_GT(largestMove(running.limbs, next.limbs), 0.1f);
    }
}

// Each case compares a figure at rest with one in a single motion, holding the same weapon, so the
// difference comes from that motion alone.
TEST(Figure, EachActionMovesItsBones) {
    const FigureWeapon rifle = figureWeapon(WeaponShape::Rifle), knife = figureWeapon(WeaponShape::Knife);
    struct Case {
        const char* what;
        FigureMotion motion;
        const FigureWeapon* held;
        Bone bone;       // that moves
        float least;     // this far at least
        // False only for the fall, which takes the whole body down.
        bool feetStay;   // where they stand
    };
    // Kick and flinch are strengths, taken at their full 1 as at the moment of the shot or hit.
    // Reload, swing and draw are progress from 0 to 1, so they are caught part of the way through,
    // where the bones are away from rest.
    const Case cases[] = {
        {"a shot's kick", {.kick = 1.0f}, &rifle, Bone::RightHand, 0.03f, true},
        {"a reload", {.reload = 0.3f}, &rifle, Bone::LeftHand, 0.15f, true},
        {"a flinch", {.flinch = 1.0f}, &rifle, Bone::Head, 0.08f, true},
        {"a knife's swing", {.swing = 0.5f}, &knife, Bone::RightHand, 0.2f, true},
        {"the aim's pitch", {.aimPitch = 30.0f}, &rifle, Bone::Head, 0.02f, true},
        {"a fall letting go of the rifle's fore-end", {.fallen = 1.0f}, &rifle, Bone::LeftHand, 0.3f, false},
        {"a rifle just drawn", {.draw = 0.1f}, &rifle, Bone::RightHand, 0.25f, true},
    };
    for (const Case& c : cases) {
        FigurePose still = poseFigure({}, c.held), acting = poseFigure(c.motion, c.held);
        EXPECT_GT(glm::distance(still.skeleton.joint(c.bone), acting.skeleton.joint(c.bone)), c.least) << c.what;
        if (c.feetStay) {
            EXPECT_LT(glm::distance(still.skeleton.joint(Bone::LeftFoot), acting.skeleton.joint(Bone::LeftFoot)), 1e-4f)
                << c.what << " leaves the feet where they stand";
        }
    }
    FigureLook look;
    DrawList list;
    addFigure(list, glm::mat4(1.0f), look, {.fallen = 1.0f});
    float highest = 0.0f;
    // Column 3 of a model matrix is its translation, so this compares the heights of the mesh
    // centres, not of their upper edges.
    for (const MeshDraw& mesh : list.meshes) highest = std::max(highest, mesh.model[3].y);
    EXPECT_LT(highest, 0.5f) << "a fallen figure lies on the ground";
}

// Builds each mesh at the detail its own coarse flag asks for, so the total reflects both how many
// meshes addFigure chose and how finely each is drawn. Three indices make a triangle.
std::size_t figureTriangles(const DrawList& list) {
    std::size_t count = 0;
    for (const MeshDraw& mesh : list.meshes)
        count += buildMeshShape(mesh.shape, mesh.coarse ? MeshDetail::Coarse : MeshDetail::Full).indices.size() / 3;
    return count;
}

TEST(Figure, CostsAFewHundredTrianglesNearAndFewerFar) {
    FigureLook everyday; // a recruit's: a cap, short hair, a rifle in the hands, a pistol and a knife carried
    everyday.helmet = FigurePiece{MeshShape::Box, glm::vec4(1.0f)};
    everyday.hair = FigurePiece{MeshShape::Sphere, glm::vec4(1.0f)};
    everyday.held = figureWeapon(WeaponShape::Rifle);
    everyday.carried[std::size_t(WeaponShape::Pistol)] = figureWeapon(WeaponShape::Pistol);
    everyday.carried[std::size_t(WeaponShape::Knife)] = figureWeapon(WeaponShape::Knife);
    FigureLook richest = everyday; // all it can wear, in the roundest shapes, and the biggest rifle
    // Spheres replace the everyday look's box cap too, and beard and accessory are added. The
    // carried pistol and knife stay from the copy.
    richest.hair = richest.beard = richest.helmet = richest.accessory = FigurePiece{MeshShape::Sphere, glm::vec4(1.0f)};
    richest.held->parts.sight = SightShape::Scope;
    richest.held->parts.magazine = MagazineShape::Drum;
    auto triangles = [](const FigureLook& look, FigureDetail detail) {
        DrawList list;
        addFigure(list, glm::mat4(1.0f), look, {}, detail);
        return figureTriangles(list);
    };
    EXPECT_LE(triangles(everyday, FigureDetail::Near), 650u);
    EXPECT_LE(triangles(richest, FigureDetail::Near), 900u);
    EXPECT_LE(triangles(richest, FigureDetail::Far), 250u);
}

} // namespace

namespace {

using namespace character_testing;

// Runs one armed character in the arena and reads the motion it reports to its figure. Tests act
// on the character, step the engine and read again.
class CharacterMotion : public ArenaTest {
public:
    Character& walker() { return component<Character>("Walker"); }
    // Takes the engine's time at the moment of the call, so two calls with no step between them
    // see the same instant.
    FigureMotion now() { return characterMotion(walker(), engine_->time().time); }
    // The lambda captures its own copy of the weapon, so it does not depend on the parameter's
    // lifetime. The definition alone decides what is carried: the knife test comes through here as
    // well.
    void build(WeaponDef weapon) {
        start({}, [weapon](Engine& e) {
            CharacterSetup setup;
            setup.name = "Walker";
            GameObject& made = buildCharacter(e, setup);
            giveRifle(e, made, weapon);
        });
    }
};

TEST_F(CharacterMotion, TellsTheVelocityInTheCharactersOwnTermsWhicheverWayItFaces) {
    build({});
    struct Case {
        float yaw;
        glm::vec3 towards;  // in the world
        glm::vec2 expected; // x to its right, y forwards, at walking speed 3
    };
    // At yaw 0 forwards is -z and right is +x; at 90 forwards is -x and right is -z. So walking
    // towards -z at yaw 90 is a pure step to the right, (3, 0).
    const Case cases[] = {
        {0.0f, {0, 0, -1}, {0, 3}}, {0.0f, {1, 0, 0}, {3, 0}},   {0.0f, {0, 0, 1}, {0, -3}},
        {90.0f, {-1, 0, 0}, {0, 3}}, {90.0f, {0, 0, -1}, {3, 0}}, {180.0f, {-1, 0, 0}, {3, 0}},
    };
    for (const Case& c : cases) {
        walker().setYaw(c.yaw);
        walker().move(c.towards);
        // Read without stepping the engine: the velocity follows the move order at once.
        FigureMotion motion = now();
        EXPECT_NEAR(motion.velocity.x, c.expected.x, 1e-4f) << c.yaw << " " << c.towards.x << "," << c.towards.z;
        EXPECT_NEAR(motion.velocity.y, c.expected.y, 1e-4f) << c.yaw << " " << c.towards.x << "," << c.towards.z;
    }
    walker().stop();
    EXPECT_EQ(now().velocity, glm::vec2(0.0f));
}

TEST_F(CharacterMotion, AShotKicksAnEmptyMagazineReloadsAHitFlinchesAndTheDeadFall) {
    WeaponDef rifle;
    rifle.fireInterval = 0.1f;
    // A single round makes the first shot empty the magazine, which starts the reload without the
    // test asking for it.
    rifle.magazine = 1;
    rifle.reloadSeconds = 1.0f;
    build(rifle);
    auto& weapon = *walker().inventory()->currentWeapon();
    glm::vec3 ahead = walker().eyePosition() + glm::vec3(0, 0, -5);
    ASSERT_TRUE(weapon.fire(walker(), ahead).fired);
    // No time has passed since the shot, so the kick is still at full strength.
    EXPECT_NEAR(now().kick, 1.0f, 1e-4f);
    EXPECT_EQ(now().swing, 0.0f) << "a gun does not swing";
    engine_->stepSeconds(0.5); // that was the magazine's one round: the reload runs
    EXPECT_EQ(now().kick, 0.0f);
    // Half a second into a one-second reload the progress is about 0.5; the wide window allows for
    // where the engine's steps fall.
    EXPECT_GT(now().reload, 0.3f);
    EXPECT_LT(now().reload, 0.7f);
    // This makes 1.2 seconds since the shot, past the end of the reload, and the progress returns
    // to 0 rather than staying at 1.
    engine_->stepSeconds(0.7);
    EXPECT_EQ(now().reload, 0.0f);

    EXPECT_EQ(now().flinch, 0.0f);
    Hit hit;
    hit.damage = 10.0f;
    walker().health()->applyHit(hit);
    EXPECT_NEAR(now().flinch, 1.0f, 1e-4f);
    engine_->stepSeconds(0.5);
    EXPECT_EQ(now().flinch, 0.0f);

    // The character is set walking first, so that the zero velocity after death shows the walk
    // being dropped and not merely absent.
    walker().move({0, 0, -1});
    walker().health()->die("");
    EXPECT_EQ(now().velocity, glm::vec2(0.0f)) << "the dead walk nowhere";
    // The fall starts from standing at the moment of death and is complete, exactly 1, within 0.6
    // seconds.
    EXPECT_LT(now().fallen, 0.1f);
    engine_->stepSeconds(0.6);
    EXPECT_EQ(now().fallen, 1.0f);
}

// The definition has no magazine, no reload and a short range, and its attack must show as a swing
// with no kick.
TEST_F(CharacterMotion, AKnifeSwingsInsteadOfKicking) {
    WeaponDef knife;
    knife.fireInterval = 0.8f;
    knife.range = 2.0f;
    knife.magazine = 0;
    knife.reloadSeconds = 0.0f;
    build(knife);
    auto& weapon = *walker().inventory()->currentWeapon();
    ASSERT_TRUE(weapon.fire(walker(), walker().eyePosition() + glm::vec3(0, 0, -1)).fired);
    engine_->stepSeconds(0.2);
    // The swing keeps its own pace: measured against the fire interval of 0.8, 0.2 seconds would
    // be only 0.25 and fall short of this bound.
    EXPECT_GT(now().swing, 0.3f);
    EXPECT_LT(now().swing, 0.7f);
    EXPECT_EQ(now().kick, 0.0f);
    engine_->stepSeconds(0.5);
    // At 0.7 seconds the swing is already over, before the interval allows another.
    EXPECT_EQ(now().swing, 0.0f);
}

// The held weapon is whatever slot the inventory has drawn; the others are carried.
TEST_F(CharacterMotion, TheLookHoldsTheDrawnSlotsWeaponAndCarriesTheOthers) {
    start({}, [](Engine& e) {
        CharacterSetup setup;
        setup.name = "Walker";
        GameObject& made = buildCharacter(e, setup);
        // The weapon definitions differ only in name, so the shapes expected below can come only
        // from the slot kind set in each item's look.
        const std::pair<int, ItemSlot> slots[] = {{0, ItemSlot::Pistol}, {1, ItemSlot::Rifle}, {2, ItemSlot::Knife}};
        for (auto [slot, kind] : slots) {
            WeaponDef def;
            def.name = "W" + std::to_string(slot);
            GameObject& hand = buildWeapon(e, *made.findChild("RightHand"), def);
            ItemLook look;
            look.slot = kind;
            hand.addComponent<ItemModel>().setLook(std::make_shared<const ItemLook>(look));
            // Each weapon gets an object in the hand and another at the holster, one for when it
            // is drawn and one for when it is carried.
            equip(made, slot, &hand, &e.createObject("H" + std::to_string(slot), made.findChild("RightHolster")));
        }
    });
    auto& inventory = *walker().inventory();
    // Before any switch the weapon counts as fully drawn, so a new character does not begin by
    // raising it.
    EXPECT_EQ(now().draw, 1.0f);
    ASSERT_TRUE(inventory.switchTo(0));
    EXPECT_LT(now().draw, 0.1f) << "a weapon switched to is brought up";
    engine_->stepSeconds(inventory.drawSeconds * 0.5);
    EXPECT_GT(now().draw, 0.3f);
    EXPECT_LT(now().draw, 0.8f);
    // One and a half times drawSeconds has now passed, so the raise is over and stays at 1.
    engine_->stepSeconds(inventory.drawSeconds);
    EXPECT_EQ(now().draw, 1.0f);
    // Slot 0 is drawn at this point, so the order 1, 0, 2 changes the slot at every step.
    for (auto [slot, held] : {std::pair{1, WeaponShape::Rifle}, std::pair{0, WeaponShape::Pistol}, std::pair{2, WeaponShape::Knife}}) {
        ASSERT_TRUE(inventory.draw(slot));
        // The look is taken with no step after the draw: the held weapon changes at once, while
        // the raising is told separately by the motion's draw.
        FigureLook look = characterLook(walker(), sideColour(0));
        ASSERT_TRUE(look.held);
        EXPECT_EQ(look.held->shape, held);
        for (WeaponShape other : {WeaponShape::Pistol, WeaponShape::Rifle, WeaponShape::Knife})
            EXPECT_EQ(look.carried[std::size_t(other)].has_value(), other != held) << int(other) << " with " << int(held);
    }
}

} // namespace
