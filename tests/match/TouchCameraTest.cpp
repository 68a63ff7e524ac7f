/*
 * Feeds touches, keys and pointer axes into small engine scenes and checks what the pinch zoom and
 * the player controller make of them. Each rig holds its own engine, so a test or a case starts
 * from a fresh scene, and the engine is stepped once before objects are looked up by name. One
 * touch rig writes the frame's touch list directly, to fix positions and deltas exactly; the other
 * sends fingers down, across and up, so that on-screen controls can take them first. The movement
 * tests read the result from the physics body rather than from the transform.
 */
#include "match/PinchZoom.h"
#include "match/PlayerController.h"

#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TouchControls.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::Touch;

// The scene has no canvas, so no on-screen control can take a finger, and the zoom sees the
// touches just as pinch() lists them.
struct PinchRig {
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& object = e.createObject("ArenaCamera");
        object.addComponent<engine::Camera>();
        object.addComponent<match::PinchZoom>();
    }})};
    engine::Camera& camera() { return *engine.find("ArenaCamera")->getComponent<engine::Camera>(); }

    // Two fingers on a horizontal line, each moving by `spread` pixels away from the other.
    void pinch(float spread, int fingers = 2) {
        // A touch carries its position after the move and the delta that brought it there. With a
        // spread of 10 the fingers stand at 390 and 610 and came from 400 and 600, so their
        // distance grew from 200 to 220, twice the spread.
        std::vector<Touch> touches;
        for (int i = 0; i < fingers; ++i) {
            // Finger 0 goes left and the others go right, so with three fingers the last two share
            // one position; that test depends on the count alone.
            float direction = i == 0 ? -1.0f : 1.0f;
            glm::vec2 position{500.0f + direction * (100.0f + spread), 300.0f};
            touches.push_back({i, position, {direction * spread, 0.0f}, engine::TouchPhase::Moved});
        }
        engine.input().setTouches(touches);
        engine.stepFrames(1);
    }
};

TEST(PinchZoom, SpreadingZoomsInAndPinchingZoomsOutByHalfADegreePerPixel) {
    PinchRig rig;
    rig.engine.stepFrames(1);
    rig.camera().fieldOfView = 60.0f;
    rig.pinch(10.0f); // the fingers move 20 pixels apart
    EXPECT_NEAR(rig.camera().fieldOfView, 50.0f, 1e-4);
    // The fingers now stand at 410 and 590 with deltas that put them at 400 and 600 before: 20
    // pixels closer, 10 degrees back to 60. Measured from the last frame's 390 and 610 it would be
    // 40 pixels and 70 degrees, so the expectation holds only for a zoom worked out from the
    // deltas.
    rig.pinch(-10.0f);
    EXPECT_NEAR(rig.camera().fieldOfView, 60.0f, 1e-4);
}

TEST(PinchZoom, OnlyExactlyTwoTouchesZoom) {
    for (int fingers : {1, 3}) {
        PinchRig rig;
        rig.engine.stepFrames(1);
        rig.camera().fieldOfView = 60.0f;
        rig.pinch(10.0f, fingers);
        EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 60.0f) << fingers << " touches";
    }
}

TEST(PinchZoom, KeepsTheFieldOfViewPlayableAndTheOrthographicSizeAboveZero) {
    // The limits apply even when two resting fingers ask for no change, so a spread of 0 still
    // brings 200 down to 90 and 5 up to 20. A spread of 1000 asks for 60 - 1000 degrees and stops
    // at 20; -90 takes the distance from 200 to 20, asks for 60 + 90 and stops at 90.
    struct Case {
        const char* what;
        float authored, spread, fieldOfView;
    };
    for (const auto& test : {Case{"still fingers bring a wide view in", 200.0f, 0.0f, 90.0f},
                             Case{"still fingers widen a narrow one", 5.0f, 0.0f, 20.0f},
                             Case{"spread far apart", 60.0f, 1000.0f, 20.0f},
                             Case{"pinched far together", 60.0f, -90.0f, 90.0f}}) {
        PinchRig rig;
        rig.engine.stepFrames(1);
        rig.camera().fieldOfView = test.authored;
        rig.pinch(test.spread);
        EXPECT_FLOAT_EQ(rig.camera().fieldOfView, test.fieldOfView) << test.what;
    }
    PinchRig rig;
    rig.engine.stepFrames(1);
    rig.camera().orthographic = true;
    rig.camera().orthographicSize = 5.0f;
    // At -1000 the fingers pass each other: they end at 1400 and -400, so their distance grows
    // from 200 to 1800. That counts as a spread, which shrinks the orthographic size until the
    // lower limit holds it at 0.1.
    rig.pinch(-1000.0f);
    EXPECT_FLOAT_EQ(rig.camera().orthographicSize, 0.1f);
}

// The match's thumbs on a 1920x1080 screen: the stick at the bottom left, Fire at the bottom right
// over the look area (the right half), the camera's pinch beside them.
struct ThumbsRig {
    // The look area starts at x = 960, half of the width. The fingers that the cases put on the
    // stick and on Fire land at the control's position plus half its size: 150 + 150 and 630 + 150
    // give (300, 780), and 1600 + 100 and 800 + 100 give (1700, 900).
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& object = e.createObject("ArenaCamera");
        object.addComponent<engine::Camera>();
        object.addComponent<match::PinchZoom>();
        auto& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        auto& look = e.createObject("Look", &canvas);
        engine::placeRect(look, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        look.addComponent<engine::TouchLook>();
        auto& stick = e.createObject("Stick", &canvas);
        engine::placeAt(stick, {0.0f, 0.0f}, {150.0f, 630.0f}, {300.0f, 300.0f});
        stick.addComponent<engine::TouchStick>();
        auto& fire = e.createObject("Fire", &canvas);
        engine::placeAt(fire, {0.0f, 0.0f}, {1600.0f, 800.0f}, {200.0f, 200.0f});
        fire.addComponent<engine::TouchHold>();
    }})};
    engine::Camera& camera() { return *engine.find("ArenaCamera")->getComponent<engine::Camera>(); }
    // The cases count y from the top and the input counts it from the bottom, so a top-down 780
    // becomes 300. The height of 1080 is fixed here and has to match the screen the canvas is laid
    // out for.
    static glm::vec2 screen(glm::vec2 topDown) { return {topDown.x, 1080.0f - topDown.y}; }
};

TEST(PinchZoom, CountsOnlyFingersNoControlTook) {
    struct Case {
        const char* what;
        glm::vec2 first, second;     // where the two fingers land, top-down screen pixels
        glm::vec2 firstWay, secondWay; // how far each then moves, every frame
        bool zooms;
    };
    const std::vector<Case> cases{
        {"the stick and the look area", {300, 780}, {1400, 400}, {-30, -30}, {40, -25}, false},
        {"the stick and Fire, slid", {300, 780}, {1700, 900}, {-40, 0}, {30, -20}, false},
        {"the look area and one open finger", {200, 200}, {1400, 400}, {-30, 0}, {30, 0}, false},
        {"two fingers on the open screen", {200, 200}, {700, 300}, {-10, 0}, {10, 0}, true},
    };
    for (const auto& test : cases) {
        ThumbsRig rig;
        rig.engine.step();
        auto& input = rig.engine.input();
        // Both fingers land and a frame passes before either moves, so the controls have had their
        // chance to take them by the first move.
        input.fingerDown(1, ThumbsRig::screen(test.first));
        input.fingerDown(2, ThumbsRig::screen(test.second));
        rig.engine.step();
        glm::vec2 first = test.first, second = test.second;
        // Thirty frames carry the fingers far from where they landed: the stick's finger in the
        // first case ends at x = -600, and the right-hand open finger ends at 1000, inside the
        // look area. What counts is where a finger landed. The open pair parts by about 20 pixels
        // a frame, some 10 degrees, so it reaches the limit of 20 in the fifth frame and stays
        // there.
        for (int frame = 0; frame < 30; ++frame) {
            first += test.firstWay;
            second += test.secondWay;
            input.fingerMove(1, ThumbsRig::screen(first));
            input.fingerMove(2, ThumbsRig::screen(second));
            rig.engine.step();
            EXPECT_GE(rig.camera().fieldOfView, 20.0f) << test.what;
            EXPECT_LE(rig.camera().fieldOfView, 90.0f) << test.what;
        }
        // The rig never sets the field of view, so 60 here is the camera's own starting value.
        if (test.zooms) EXPECT_LT(rig.camera().fieldOfView, 60.0f) << test.what;
        else EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 60.0f) << test.what;
        input.fingerUp(1, ThumbsRig::screen(first));
        input.fingerUp(2, ThumbsRig::screen(second));
        // The lifts are given two frames of their own before the same finger ids come down again.
        rig.engine.stepFrames(2);
        // Lifted and put down again on the open screen, the same fingers pinch.
        input.fingerDown(1, ThumbsRig::screen({200, 200}));
        input.fingerDown(2, ThumbsRig::screen({700, 200}));
        rig.engine.step();
        float before = rig.camera().fieldOfView;
        input.fingerMove(1, ThumbsRig::screen({100, 200}));
        input.fingerMove(2, ThumbsRig::screen({800, 200}));
        rig.engine.step();
        // The distance goes from 500 to 700, which asks for 100 degrees. The cases that had stayed
        // at 60 therefore stop at 20, and the one that had already zoomed stays at 20.
        EXPECT_NEAR(rig.camera().fieldOfView, std::max(20.0f, before - 0.5f * 200.0f), 1e-3f) << test.what;
    }
}

// The fingers are 6e38 apart now and were 4e38 apart before, both beyond the largest float of
// about 3.4e38. Each distance becomes infinite and their difference is not a number, which must
// not reach either camera value. Both projections are tried because each zooms a different field.
TEST(PinchZoom, FingersSoFarApartThatTheirDistanceOverflowsLeaveTheCameraAsItWas) {
    for (bool orthographic : {false, true}) {
        PinchRig rig;
        rig.engine.stepFrames(1);
        rig.camera().orthographic = orthographic;
        rig.camera().fieldOfView = 60.0f;
        rig.camera().orthographicSize = 5.0f;
        rig.engine.input().setTouches({{0, {-3e38f, 0.0f}, {-1e38f, 0.0f}, engine::TouchPhase::Moved},
                                       {1, {3e38f, 0.0f}, {1e38f, 0.0f}, engine::TouchPhase::Moved}});
        rig.engine.stepFrames(1);
        EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 60.0f) << orthographic;
        EXPECT_FLOAT_EQ(rig.camera().orthographicSize, 5.0f) << orthographic;
    }
}

struct MoverRig {
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& body = e.createObject("TestBody");
        body.addComponent<engine::PhysicsBody>();
        body.addComponent<match::PlayerController>();
        e.createObject("Camera", &body).addComponent<engine::Camera>();
    }})};
    engine::GameObject& body() { return *engine.find("TestBody"); }
    engine::PhysicsBody& physics() { return *body().getComponent<engine::PhysicsBody>(); }
};

// W and D together would add up to (1, 0, 1), a speed of 1.41, so the direction is scaled to
// length one and each part becomes 0.707. W and S add up to zero, which has no direction to scale
// and must come out as rest, not as a division by zero.
TEST(PlayerController, KeysMoveAtOneSpeedInEveryDirectionAndOppositeKeysCancel) {
    struct Case {
        std::vector<std::string> keys;
        glm::vec3 velocity;
    };
    float diagonal = 1.0f / std::sqrt(2.0f);
    for (const auto& [keys, velocity] :
         {Case{{"W"}, {0, 0, 1}}, Case{{"S"}, {0, 0, -1}}, Case{{"D"}, {1, 0, 0}}, Case{{"A"}, {-1, 0, 0}},
          Case{{"W", "S"}, {0, 0, 0}}, Case{{"W", "D"}, {diagonal, 0, diagonal}}}) {
        MoverRig rig;
        for (const auto& key : keys) rig.engine.input().setKey(key, true);
        rig.engine.stepSeconds(0.05);
        glm::vec3 v = rig.physics().velocity;
        EXPECT_NEAR(v.x, velocity.x, 1e-5) << keys.size() << " keys, first " << keys[0];
        EXPECT_NEAR(v.y, velocity.y, 1e-5);
        EXPECT_NEAR(v.z, velocity.z, 1e-5) << keys.size() << " keys, first " << keys[0];
    }
}

// The rotation is called directly with no frame between the calls, so the axis value stays set and
// each call turns by speed times axis, 10 degrees. The 36th call completes the circle and reads 0
// again, hence the remainder by 360.
TEST(PlayerController, PointerAxesTurnTheBodyRoundAFullCircle) {
    MoverRig rig;
    rig.engine.stepFrames(1);
    auto& controller = *rig.body().getComponent<match::PlayerController>();
    controller._rotationSpeed = 10.0f;
    rig.engine.input().setAxis("Mouse X", 1.0f);
    for (int step = 1; step <= 36; ++step) {
        controller.PerformRotation();
        EXPECT_NEAR(engine::eulerDegreesOf(rig.physics().rotation).y, float(step * 10 % 360), 1e-3) << step;
    }
    // The sideways axis is cleared first so that only the pitch changes. The yaw is back at 0 by
    // now, and a positive pointer Y gives a negative x angle.
    rig.engine.input().setAxis("Mouse X", 0.0f);
    rig.engine.input().setAxis("Mouse Y", 1.0f);
    controller.PerformRotation();
    EXPECT_NEAR(engine::eulerDegreesOf(rig.physics().rotation).x, -10.0f, 1e-3);
}

TEST(PlayerController, WithoutAPhysicsBodyItSwitchesItselfOff) {
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& body = e.createObject("TestBody");
        body.addComponent<match::PlayerController>();
        // The camera is present, so the physics body is the only one of the mover rig's components
        // this object lacks.
        body.addComponent<engine::Camera>();
    }})};
    engine.stepFrames(2);
    EXPECT_FALSE(engine.find("TestBody")->getComponent<match::PlayerController>()->enabled());
}

} // namespace
