// The floating damage numbers: where they pop, what they read, when they go, and what happens when
// the canvas is gone or the point is behind the camera.
#include "match/DamageText.h"
#include "match/FloatingTextControler.h"
#include "match/GeneralNumber.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

using match::DamageText;
using match::FloatingTextControler;

namespace {

// Checks the floating texts from template to removal, and the number format. Initialize prepares
// the canvas, and CreateFloatingText puts a copy of the registered template on it at the target's
// screen point, or returns null when there is nothing to show. The copy goes away once its
// animator's clip has played, so the first test moves time around clipSeconds.
constexpr float clipSeconds = 0.5f;

engine::GameObject& buildTextTemplate(engine::Engine& e) {
    auto& root = e.createObject("PoupupTextParent");
    auto& text = root.addComponent<DamageText>();
    auto& animator = root.addComponent<engine::Animator>();
    animator.addState("Pop", clipSeconds);
    animator.play("Pop");
    text.animator = animator;
    text.DamageTXT = e.createObject("DamageTXT", &root).addComponent<engine::Text>();
    return root;
}

// A camera at the origin looking along +z, a canvas, and a target 10 units ahead.
void buildArena(engine::Engine& e) {
    e.registerTemplate(FloatingTextControler::templatePath, buildTextTemplate);
    auto& camera = e.createObject(FloatingTextControler::cameraName).addComponent<engine::Camera>();
    // Gives the middle of the screen known numbers: a point straight ahead lands at 800 / 2 = 400
    // and 600 / 2 = 300.
    camera.screenSize = {800.0f, 600.0f};
    e.createObject(FloatingTextControler::canvasName);
    e.createObject("Ahead").transform().localPosition = {0.0f, 0.0f, 10.0f};
    e.createObject("Behind").transform().localPosition = {0.0f, 0.0f, -10.0f};
}

struct Game {
    // Must stay above the engine: members are built in order and destroyed in reverse, and the
    // error sink writes here through the captured this.
    std::vector<std::string> errors;
    // Two equal scenes, so that a change to scene 1 brings a new canvas and camera under the same
    // names.
    engine::Engine engine{testing_support::scenesOf({buildArena, buildArena}), options()};
    engine::EngineOptions options() {
        engine::EngineOptions made;
        made.errorSink = [this](const std::string& m) { errors.push_back(m); };
        return made;
    }
    engine::GameObject& at(const char* name) { return *engine.find(name); }
};

TEST(FloatingText, PopsTheTextOnTheCanvasAtTheScreenPointAndRemovesItAfterItsClip) {
    Game game;
    game.engine.step();
    FloatingTextControler::Initialize(game.engine);
    EXPECT_EQ(game.engine.log().lines().back(), "Inicializou");

    // A Ref rather than a plain pointer, as it is tested after the object has been removed.
    engine::Ref<engine::GameObject> copy = FloatingTextControler::CreateFloatingText("80", game.at("Ahead"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), &game.at(FloatingTextControler::canvasName));
    EXPECT_EQ(copy->transform().localPosition, glm::vec3(400.0f, 300.0f, 0.0f)) << "the middle of the screen";
    EXPECT_EQ(copy->getComponent<DamageText>()->DamageTXT->text, "80");

    // 0.4 s is inside the 0.5 s clip; the next 0.2 s makes 0.6 s, past its end.
    game.engine.stepSeconds(clipSeconds - 0.1);
    EXPECT_TRUE(copy);
    game.engine.stepSeconds(0.2);
    EXPECT_FALSE(copy) << "removed once its clip has played";
}

TEST(FloatingText, APointBehindTheCameraPopsNothing) {
    Game game;
    game.engine.step();
    FloatingTextControler::Initialize(game.engine);
    EXPECT_EQ(FloatingTextControler::CreateFloatingText("20", game.at("Behind")), nullptr);
}

TEST(FloatingText, AfterASceneChangeTheNewCanvasIsUsedWithoutAnotherInitialize) {
    Game game;
    game.engine.step();
    FloatingTextControler::Initialize(game.engine);
    game.engine.loadScene(1);
    game.engine.step();
    EXPECT_FALSE(FloatingTextControler::canvas) << "the old canvas reads as gone, never dangling";
    // The stale canvas reference has to be replaced by a fresh lookup inside this call, since
    // Initialize ran only for the first scene.
    engine::GameObject* copy = FloatingTextControler::CreateFloatingText("20", game.at("Ahead"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &game.at(FloatingTextControler::canvasName));
}

TEST(FloatingText, WithoutACanvasNothingPopsAndNothingFails) {
    std::vector<std::string> errors;
    // The scene has neither canvas nor camera and registers no template, so Initialize and the
    // call after it must cope with all three missing.
    engine::Engine e(testing_support::scenesOf({[](engine::Engine& en) { en.createObject("Ahead"); }}));
    e.step();
    FloatingTextControler::Initialize(e);
    EXPECT_EQ(FloatingTextControler::CreateFloatingText("20", *e.find("Ahead")), nullptr);
}

struct NumberCase {
    double value;
    char separator;
    const char* text;
};

TEST(GeneralNumber, WritesAtMostSevenSignificantDigitsWithTheCulturesSeparator) {
    // 1.0f / 3.0f is about 0.33333334 and is cut to seven digits; 1.23456789 rounds to 1.234568
    // and takes an exponent, as nine whole digits do not fit in seven. Negative zero loses its
    // sign, and a whole number shows no separator.
    for (const NumberCase& each : std::vector<NumberCase>{{20, '.', "20"},
                                                          {37.5, '.', "37.5"},
                                                          {37.5, ',', "37,5"},
                                                          {500, ',', "500"},
                                                          {1.0f / 3.0f, '.', "0.3333333"},
                                                          {123456789, '.', "1.234568E+08"},
                                                          {-0.0, '.', "0"}})
        EXPECT_EQ(match::generalNumber(each.value, each.separator), each.text) << each.value;
}

} // namespace
