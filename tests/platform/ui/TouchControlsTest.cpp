// The thumb controls: a finger that lands on a control writes that control's part of the move
// command each frame, follows the finger until it lifts, and each control follows its own finger.
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "support/TestScenes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::MoveCommand;
using engine::Touch;
using engine::TouchPhase;

constexpr float screenHeight = 1080.0f;

// Reads the command in its update, as the character's input does; it starts before the controls.
class CommandReader : public engine::Behaviour {
public:
    MoveCommand seen;

protected:
    void update() override { seen = engine().input().command(); }
};

// A 1920x1080 screen (canvas scale 1): the stick's centre at (300,780), radius 150; the fire button
// over (1600..1800, 800..1000); the look area the right half.
class Controls : public ::testing::Test {
protected:
    Controls()
        : game(testing_support::scenesOf({[](engine::Engine& engine) {
              engine.createObject("Reader").addComponent<CommandReader>();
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
    static glm::vec2 screen(glm::vec2 topDown) { return {topDown.x, screenHeight - topDown.y}; }
    // Fingers at top-down screen points, reported as a phone does (from the bottom-left), one frame.
    void down(int id, glm::vec2 at) { game.input().fingerDown(id, screen(at)); }
    void move(int id, glm::vec2 at) { game.input().fingerMove(id, screen(at)); }
    void up(int id, glm::vec2 at) { game.input().fingerUp(id, screen(at)); }
    const MoveCommand& frame() {
        game.step();
        return game.find("Reader")->getComponent<CommandReader>()->seen;
    }
    engine::Engine game;
};

TEST_F(Controls, TheStickWalksAtThePaceOfTheThumbsOffsetInAnyDirectionAndRunsAtItsRim) {
    struct Case {
        const char* what;
        glm::vec2 drag; // top-down pixels from where the thumb landed; the rim is 150 away
        glm::vec2 move; // x right, y forward
        bool run;
    };
    const std::vector<Case> cases{
        {"within the dead zone", {12.0f, -12.0f}, {0.0f, 0.0f}, false},
        {"just past the dead zone creeps", {0.0f, -40.5f}, {0.0f, 0.1f}, false},
        {"halfway to the run walks at half pace", {0.0f, -82.5f}, {0.0f, 0.5f}, false},
        {"down and left, slowly", {-66.0f, 49.5f}, {-0.8f * 0.5f, -0.6f * 0.5f}, false},
        {"past the run mark runs", {-140.0f, 0.0f}, {-1.0f, 0.0f}, true},
        {"to the rim off the axes runs that way", {90.0f, -120.0f}, {0.6f, 0.8f}, true},
        {"beyond the rim still runs", {0.0f, 400.0f}, {0.0f, -1.0f}, true},
    };
    for (const auto& test : cases) {
        const glm::vec2 landed{320.0f, 760.0f}; // off-centre: the drag counts from where it landed
        down(0, landed);
        frame();
        move(0, landed + test.drag);
        const MoveCommand& command = frame();
        EXPECT_NEAR(command.move.x, test.move.x, 1e-4f) << test.what;
        EXPECT_NEAR(command.move.y, test.move.y, 1e-4f) << test.what;
        EXPECT_EQ(command.run, test.run) << test.what;
        EXPECT_EQ(frame().move, command.move) << test.what << ": a thumb held still keeps its pace";
        up(0, landed + test.drag);
        EXPECT_EQ(frame().move, glm::vec2(0.0f)) << test.what << ": lifting the thumb stops";
    }
}

TEST_F(Controls, TheStickAndTheFireButtonEachFollowTheirOwnFinger) {
    down(1, {300.0f, 780.0f});
    frame();
    move(1, {300.0f, 630.0f}); // forward to the rim
    down(2, {1700.0f, 900.0f});
    MoveCommand command = frame();
    EXPECT_TRUE(command.fire);
    EXPECT_EQ(command.move, glm::vec2(0.0f, 1.0f));
    EXPECT_TRUE(command.run);

    move(2, {1100.0f, 300.0f}); // the fire finger slides off its button, over the look area
    command = frame();
    EXPECT_TRUE(command.fire) << "still down";
    EXPECT_EQ(command.look, glm::vec2(0.0f)) << "a finger the fire button took does not look";
    EXPECT_EQ(command.move, glm::vec2(0.0f, 1.0f)) << "the stick did not take the other finger";

    up(1, {300.0f, 630.0f});
    command = frame();
    EXPECT_EQ(command.move, glm::vec2(0.0f));
    EXPECT_TRUE(command.fire) << "lifting the thumb on the stick leaves the fire finger down";
    up(2, {1100.0f, 300.0f});
    EXPECT_FALSE(frame().fire);
    down(3, {1590.0f, 900.0f}); // just outside the button, on the look area
    EXPECT_FALSE(frame().fire);
}

TEST_F(Controls, TheLookAreaTurnsByItsFingersMovementWhileTheStickWalks) {
    down(4, {300.0f, 780.0f});
    down(5, {1300.0f, 400.0f});
    frame();
    move(4, {382.5f, 780.0f});  // right, at half pace
    move(5, {1340.0f, 380.0f}); // right and up the screen
    MoveCommand command = frame();
    EXPECT_EQ(command.look, glm::vec2(20.0f, 10.0f)) << "0.5 per pixel; up the screen looks up";
    EXPECT_NEAR(command.move.x, 0.5f, 1e-4f);
    command = frame();
    EXPECT_EQ(command.look, glm::vec2(0.0f)) << "a resting finger stops the turn";
    EXPECT_NEAR(command.move.x, 0.5f, 1e-4f) << "the thumb still holds the stick";
}

} // namespace
