// Every hit on a body part pops its damage number (the multiplier counted twice, capped at "500",
// with the culture's decimal separator) before the hit goes on to the character's health.
#include "MatchTestScene.h"

#include "match/BodyPartHooks.h"
#include "match/DamageText.h"
#include "match/FloatingTextControler.h"
#include "platform/character/BodyPart.h"
#include "platform/render/Camera.h"
#include "scenes/PlayPrefabs.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using engine::GameObject;
using match::FloatingTextControler;
using match_testing::InstalledHooks;

namespace {

// Sends one hit to a body part and checks both the number that pops on the canvas and the health
// the character loses. The shown number is damage times the multiplier squared. Up to 500 the
// health loses that same amount; above it the text stays at "500" and the health loses damage
// times the multiplier once.
struct HitCase {
    const char* name;
    float damage;
    float multiplier;
    char separator;
    const char* text;
    float taken; // health points the character loses
};

class HitFeedback : public ::testing::TestWithParam<HitCase> {};

void buildTarget(engine::Engine& e, float multiplier) {
    scenes::registerDamageTextTemplate(e);
    auto& camera = e.createObject(FloatingTextControler::cameraName);
    camera.addComponent<engine::Camera>();
    camera.transform().localPosition = {0.0f, 1.0f, -10.0f}; // looking along +z at the target
    e.createObject(FloatingTextControler::canvasName);
    // Enough health to survive the largest case, 600 points, so the loss can be read as 2000 minus
    // what is left.
    GameObject& target = match_testing::buildMatchCharacter(e, "Target", true, 2000.0f);
    target.findChild("Torso")->getComponent<engine::character::BodyPart>()->damageMultiplier = multiplier;
    GameObject& loose = e.createObject("Loose"); // a body part with no health above it
    e.createObject("Part", &loose).addComponent<engine::character::BodyPart>();
}

TEST_P(HitFeedback, PopsTheShownNumberAndPassesTheHitOn) {
    const HitCase& each = GetParam();
    InstalledHooks hooks;
    engine::EngineOptions options;
    options.device.decimalSeparator = each.separator;
    // The multiplier is captured by reference; each refers to the test's parameter, which outlives
    // the engine.
    engine::Engine e(testing_support::scenesOf({[&](engine::Engine& en) { buildTarget(en, each.multiplier); }}),
                     std::move(options));
    e.step(); // the body parts start: the floating texts are prepared
    EXPECT_EQ(e.log().lines().back(), "Inicializou");

    engine::character::Hit hit;
    hit.damage = each.damage;
    hit.attacker = "Player";
    engine::character::deliverHit(*e.find("Torso")->getComponent<engine::character::BodyPart>(), hit);

    GameObject& canvas = *e.find(FloatingTextControler::canvasName);
    // Stops the test here when no text came, as child(0) below needs one.
    ASSERT_EQ(canvas.childCount(), 1u);
    engine::Ref<GameObject> popped = canvas.child(0);
    EXPECT_EQ(popped->getComponent<match::DamageText>()->DamageTXT->text, each.text);
    auto& health = *e.find("Target")->getComponent<engine::character::Health>();
    EXPECT_FLOAT_EQ(2000.0f - health.health, each.taken);
    e.stepSeconds(1.0);
    EXPECT_FALSE(popped) << "the text is removed after its animation";
}

// 20 x 2 x 2 = 80 is under the cap, so text and loss agree. 125 x 2 x 2 = 500 is not above it and
// still counts in full, while 300 x 2 x 2 = 1200 is above it and the loss falls back to 300 x 2 =
// 600. 37.5 is exact in binary, so only the separator differs between the two cultures.
INSTANTIATE_TEST_SUITE_P(Hits, HitFeedback,
                         ::testing::Values(HitCase{"MultiplierOne", 20, 1, '.', "20", 20},
                                           HitCase{"MultiplierTwice", 20, 2, '.', "80", 80},
                                           HitCase{"AboveTheCapReads500AndKeepsOneMultiplier", 300, 2, '.', "500", 600},
                                           HitCase{"Exactly500TakesTheNumber", 125, 2, '.', "500", 500},
                                           HitCase{"AnEnglishCulture", 37.5f, 1, '.', "37.5", 37.5f},
                                           HitCase{"AGermanCulture", 37.5f, 1, ',', "37,5", 37.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HitFeedbackWithoutHealth, ABodyPartWithNoCharacterShowsNothingAndHurtsNoOne) {
    InstalledHooks hooks;
    engine::Engine e(testing_support::scenesOf({[](engine::Engine& en) { buildTarget(en, 1.0f); }}));
    e.step();
    engine::character::Hit hit;
    hit.damage = 20.0f;
    // The loose part has no health to pass the hit to; the checks below cover both the text and
    // the unrelated target, whose 2000 points must stay whole.
    engine::character::deliverHit(*e.find("Part")->getComponent<engine::character::BodyPart>(), hit);
    EXPECT_EQ(e.find(FloatingTextControler::canvasName)->childCount(), 0u);
    EXPECT_FLOAT_EQ(e.find("Target")->getComponent<engine::character::Health>()->health, 2000.0f);
}

} // namespace
