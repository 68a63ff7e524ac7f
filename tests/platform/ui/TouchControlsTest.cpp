// The thumb controls: a finger that lands on a control drives the keys and axes the character reads,
// follows the finger until it lifts, and lets go only of what the control itself holds.
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Touch;
using engine::TouchPhase;

constexpr float screenHeight = 1080.0f;

// A 1920x1080 screen (canvas scale 1): the stick's centre at (300,780), radius 150; the hold button
// over (1600..1800, 800..1000); the look area the right half.
class Controls : public ::testing::Test {
protected:
    Controls()
        : game(testing_support::scenesOf({[](engine::Engine& engine) {
              auto& canvas = engine.createObject("Canvas");
              engine::addCanvas(canvas);
              auto& look = engine.createObject("Look", &canvas);
              engine::placeRect(look, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
              look.addComponent<engine::TouchLook>().degreesPerPixel = 0.5f;
              auto& stick = engine.createObject("Stick", &canvas);
              engine::placeAt(stick, {0.0f, 0.0f}, {150.0f, 630.0f}, {300.0f, 300.0f});
              stick.addComponent<engine::TouchStick>().radius = 150.0f;
              auto& fire = engine.createObject("Fire", &canvas);
              engine::placeAt(fire, {0.0f, 0.0f}, {1600.0f, 800.0f}, {200.0f, 200.0f});
              fire.addComponent<engine::TouchHold>().key = "Fire";
          }})) {
        game.step(); // laid out at the frame's end
    }
    // One finger at a top-down screen point, as a phone reports it (from the bottom-left).
    void finger(float x, float y, TouchPhase phase, glm::vec2 moved = {0.0f, 0.0f}, int id = 0) {
        game.input().setTouches({Touch{id, {x, screenHeight - y}, {moved.x, -moved.y}, phase}});
        game.step();
    }
    std::set<std::string> held() {
        std::set<std::string> keys;
        for (const char* key : {"W", "A", "S", "D", "Shift", "Fire"})
            if (game.input().getKey(key)) keys.insert(key);
        return keys;
    }
    engine::Engine game;
};

TEST_F(Controls, TheStickHoldsTheKeysOfTheWayTheThumbIsDraggedAndRunsAtItsRim) {
    struct Case {
        const char* what;
        glm::vec2 drag; // top-down pixels from where the thumb landed
        std::set<std::string> keys;
    };
    const std::vector<Case> cases{
        {"within the dead zone", {12.0f, -12.0f}, {}},
        {"up the screen walks forward", {0.0f, -100.0f}, {"W"}},
        {"to the rim runs to the right", {150.0f, 0.0f}, {"D", "Shift"}},
        {"beyond the rim still runs", {0.0f, 400.0f}, {"S", "Shift"}},
        {"down and left walks both ways", {-70.0f, 70.0f}, {"A", "S"}},
    };
    for (const auto& test : cases) {
        finger(320.0f, 760.0f, TouchPhase::Began); // off-centre: the drag counts from where it landed
        finger(320.0f + test.drag.x, 760.0f + test.drag.y, TouchPhase::Moved, test.drag);
        EXPECT_EQ(held(), test.keys) << test.what;
        finger(320.0f + test.drag.x, 760.0f + test.drag.y, TouchPhase::Ended);
        EXPECT_EQ(held(), std::set<std::string>{}) << test.what << ": lifting the thumb lets go";
    }
}

TEST_F(Controls, AThumbLandingElsewhereMovesNothingAndKeysHeldByOthersStayHeld) {
    game.input().setKey("W", true); // a keyboard or a script
    finger(900.0f, 500.0f, TouchPhase::Began);
    finger(900.0f, 300.0f, TouchPhase::Moved, {0.0f, -200.0f});
    EXPECT_EQ(held(), std::set<std::string>{"W"});
    finger(300.0f, 780.0f, TouchPhase::Began); // on the stick, then released at its centre
    finger(300.0f, 780.0f, TouchPhase::Ended);
    EXPECT_TRUE(game.input().getKey("W")) << "the stick lets go only of what it held";
}

TEST_F(Controls, TheFireButtonHoldsItsKeyWhileTheFingerStaysDownWhereverItMoves) {
    finger(1700.0f, 900.0f, TouchPhase::Began);
    EXPECT_TRUE(game.input().getKey("Fire"));
    finger(1200.0f, 300.0f, TouchPhase::Moved, {-500.0f, -600.0f});
    EXPECT_TRUE(game.input().getKey("Fire")) << "the finger slid off the button but is still down";
    finger(1200.0f, 300.0f, TouchPhase::Ended);
    EXPECT_FALSE(game.input().getKey("Fire"));
    game.input().setTouches({});
    game.step();
    finger(1590.0f, 900.0f, TouchPhase::Began); // just outside
    EXPECT_FALSE(game.input().getKey("Fire"));
}

TEST_F(Controls, ADragOnTheRightHalfFeedsThePointerAxesOnlyWhileItMoves) {
    game.input().setAxis("Mouse X", 3.0f); // set by a script: kept while no finger looks
    game.step();
    EXPECT_FLOAT_EQ(game.input().getAxis("Mouse X"), 3.0f);
    finger(1300.0f, 400.0f, TouchPhase::Began);
    finger(1340.0f, 380.0f, TouchPhase::Moved, {40.0f, -20.0f});
    EXPECT_FLOAT_EQ(game.input().getAxis("Mouse X"), 20.0f);
    EXPECT_FLOAT_EQ(game.input().getAxis("Mouse Y"), 10.0f) << "up the screen looks up";
    finger(1340.0f, 380.0f, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(game.input().getAxis("Mouse X"), 0.0f) << "a resting finger stops the turn";
    EXPECT_FLOAT_EQ(game.input().getAxis("Mouse Y"), 0.0f);
}

} // namespace
