// Fingers fed one by one as a touch screen reports them, and the frame's move command that the
// keys, the axes and the controls' parts make together.
#include "platform/core/Input.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Input;
using engine::MoveCommand;
using engine::Touch;
using engine::TouchPhase;

// Searches the reported touches one by one for the id and returns null when the finger is not
// there, which the test uses to show that a lifted finger is gone. The pointer refers to an
// element of the touch list, so the tests look the finger up afresh after each report instead of
// keeping it.
const Touch* fingerOf(const Input& input, int id) {
    for (const Touch& touch : input.touches())
        if (touch.fingerId == id) return &touch;
    return nullptr;
}

TEST(InputFingers, EachFingerKeepsItsIdAndPhaseWhileOthersComeAndGo) {
    Input input;
    input.fingerDown(3, {100.0f, 200.0f});
    input.fingerDown(7, {900.0f, 400.0f});
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(fingerOf(input, 3)->phase, TouchPhase::Began);
    input.endFrame();

    input.fingerMove(7, {910.0f, 395.0f});
    input.fingerMove(7, {930.0f, 390.0f}); // two reports between frames add up
    EXPECT_EQ(fingerOf(input, 3)->phase, TouchPhase::Stationary) << "the other finger rests";
    EXPECT_EQ(fingerOf(input, 7)->phase, TouchPhase::Moved);
    // The delta is measured from where the finger stood when the frame began: 930 - 900 = 30
    // across and 390 - 400 = -10 down the list of reports, not just the last hop of (20, -5).
    EXPECT_EQ(fingerOf(input, 7)->deltaPosition, glm::vec2(30.0f, -10.0f));
    EXPECT_EQ(fingerOf(input, 7)->position, glm::vec2(930.0f, 390.0f));
    input.endFrame();
    EXPECT_EQ(fingerOf(input, 7)->deltaPosition, glm::vec2(0.0f)) << "movement counts for one frame";

    input.fingerUp(3, {100.0f, 200.0f});
    EXPECT_EQ(fingerOf(input, 3)->phase, TouchPhase::Ended);
    input.endFrame();
    EXPECT_EQ(fingerOf(input, 3), nullptr) << "an ended finger is gone from the frame after";
    // Finger 7 sent no report in this frame, so its phase has fallen back from Moved although it
    // never left the screen.
    EXPECT_EQ(fingerOf(input, 7)->phase, TouchPhase::Stationary);

    input.fingerMove(42, {1.0f, 1.0f}); // never down: ignored
    input.fingerUp(42, {1.0f, 1.0f});
    EXPECT_EQ(input.touchCount(), 1u);
}

// Down and up arrive with no endFrame between them. The up must wait a frame, or code that looks
// once per frame would miss the Began phase and with it the whole tap.
TEST(InputFingers, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    Input input;
    input.fingerDown(1, {50.0f, 60.0f});
    input.fingerUp(1, {50.0f, 60.0f});
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    input.endFrame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    input.endFrame();
    EXPECT_EQ(input.touchCount(), 0u);

    input.fingerDown(2, {0.0f, 0.0f});
    // A cancel is not held back like an up: it replaces Began within the same frame, and a single
    // endFrame then removes the finger.
    input.fingerCancel(2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    input.endFrame();
    EXPECT_EQ(input.touchCount(), 0u);
}

TEST(MoveCommands, TheKeysMoveAtFullPaceDiagonallyTooAndTheAxesTurn) {
    struct Case {
        std::vector<const char*> keys;
        glm::vec2 move;
    };
    // Each part of a diagonal is about 0.7071, so the vector has length 1; the plain sum (1, 1)
    // would be about 1.41 times too fast.
    const float diagonal = std::sqrt(0.5f);
    for (const Case& test : std::vector<Case>{{{"W"}, {0.0f, 1.0f}},
                                              {{"W", "S"}, {0.0f, 0.0f}},
                                              {{"W", "D"}, {diagonal, diagonal}},
                                              {{"S", "A"}, {-diagonal, -diagonal}}}) {
        // A fresh Input for each case keeps the keys of the previous one from still being held.
        Input input;
        for (const char* key : test.keys) input.setKey(key, true);
        EXPECT_NEAR(input.command().move.x, test.move.x, 1e-6f) << test.keys.size();
        EXPECT_NEAR(input.command().move.y, test.move.y, 1e-6f) << test.keys.size();
    }
    Input input;
    input.setKey("Shift", true);
    input.setKey("Fire", true);
    input.setAxis("Mouse X", 2.0f);
    input.setAxis("Mouse Y", -1.0f);
    MoveCommand command = input.command();
    EXPECT_TRUE(command.run && command.fire && !command.aim);
    EXPECT_EQ(command.look, glm::vec2(2.0f, -1.0f));
}

TEST(MoveCommands, PartsAddUpToOneFullPaceAndAreSpentAtTheFramesEnd) {
    Input input;
    input.setKey("D", true);
    MoveCommand stick;
    stick.move = {0.0f, 0.5f};
    MoveCommand look;
    look.look = {3.0f, 1.0f};
    look.aim = true;
    // The held D gives (1, 0) and the stick adds (0, 0.5). The sum (1, 0.5) is about 1.118 long,
    // so it has to be cut back to length 1.
    input.writeCommand(stick);
    input.writeCommand(look);
    // Writing the same part twice shows that look is summed without a limit, 3 + 3 and 1 + 1,
    // while the aim flag simply stays set.
    input.writeCommand(look);
    MoveCommand command = input.command();
    EXPECT_NEAR(glm::length(command.move), 1.0f, 1e-6f) << "the key and the stick together are no faster";
    EXPECT_EQ(command.look, glm::vec2(6.0f, 2.0f));
    EXPECT_TRUE(command.aim && !command.fire && !command.run);
    input.endFrame();
    EXPECT_EQ(input.command().move, glm::vec2(1.0f, 0.0f)) << "the held key stays, the parts are spent";
    EXPECT_EQ(input.command().look, glm::vec2(0.0f));
    EXPECT_FALSE(input.command().aim);
}

} // namespace
