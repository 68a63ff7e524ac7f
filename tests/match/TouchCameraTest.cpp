/*
 * Scripted touches, keys and pointer axes go into a small engine, and the tests read back the
 * camera's zoom or the physics body's velocity and rotation. Each rig owns its own engine, so no
 * input or camera state passes from one rig to the next. Input has to be set before the frame that
 * should react to it. The zoom tests also run one frame first and only then set the camera's
 * starting values. The turning test calls the controller directly instead of running frames.
 */
#include "match/PinchZoom.h"
#include "match/PlayerController.h"

#include "platform/core/Engine.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::Touch;

struct PinchRig {
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& object = e.createObject("ArenaCamera");
        object.addComponent<engine::Camera>();
        object.addComponent<match::PinchZoom>();
    }})};
    engine::Camera& camera() { return *engine.find("ArenaCamera")->getComponent<engine::Camera>(); }

    // Two fingers on a horizontal line, each moving by `spread` pixels away from the other.
    void pinch(float spread, int fingers = 2) {
        std::vector<Touch> touches;
        for (int i = 0; i < fingers; ++i) {
            float direction = i == 0 ? -1.0f : 1.0f;
            // The spread goes into both the position and the delta, so every call describes
            // fingers that were 200 pixels apart a frame earlier. A spread of 10 puts them at 390
            // and 610, now 220 apart. A third finger lands on the second one's spot, as only the
            // number of touches matters there.
            glm::vec2 position{500.0f + direction * (100.0f + spread), 300.0f};
            touches.push_back({i, position, {direction * spread, 0.0f}, engine::TouchPhase::Moved});
        }
        engine.input().setTouches(touches);
        // Exactly one frame runs, because the touches stay set and a second frame would apply the
        // same movement again.
        engine.stepFrames(1);
    }
};

// The distance grows from 200 to 220 pixels, and 20 times 0.5 takes 10 degrees off the 60. The
// second call shrinks it from 200 to 180 and gives the 10 degrees back.
TEST(PinchZoom, SpreadingZoomsInAndPinchingZoomsOutByHalfADegreePerPixel) {
    PinchRig rig;
    rig.engine.stepFrames(1);
    rig.camera().fieldOfView = 60.0f;
    rig.pinch(10.0f); // the fingers move 20 pixels apart
    EXPECT_NEAR(rig.camera().fieldOfView, 50.0f, 1e-4);
    rig.pinch(-10.0f);
    EXPECT_NEAR(rig.camera().fieldOfView, 60.0f, 1e-4);
}

// With three touches the first two do spread by 20 pixels, so a zoom that just read the first pair
// would be caught.
TEST(PinchZoom, OnlyExactlyTwoTouchesZoom) {
    for (int fingers : {1, 3}) {
        PinchRig rig;
        rig.engine.stepFrames(1);
        rig.camera().fieldOfView = 60.0f;
        rig.pinch(10.0f, fingers);
        EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 60.0f) << fingers << " touches";
    }
}

TEST(PinchZoom, ClampsTheFieldOfViewAndTheOrthographicSize) {
    PinchRig rig;
    rig.engine.stepFrames(1);
    rig.camera().fieldOfView = 200.0f;
    rig.pinch(0.0f); // still fingers still clamp
    EXPECT_FLOAT_EQ(rig.camera().fieldOfView, 179.9f);
    rig.camera().orthographic = true;
    rig.camera().orthographicSize = 5.0f;
    // A spread of -1000 carries the fingers past each other, to 1400 and -400. Their distance
    // therefore grows from 200 to 1800 pixels, which zooms in and drives the size down to its
    // lower limit.
    rig.pinch(-1000.0f);
    EXPECT_FLOAT_EQ(rig.camera().orthographicSize, 0.1f);
}

TEST(PinchZoom, FingersSoFarApartThatTheirDistanceOverflowsLeaveTheCameraAsItWas) {
    for (bool orthographic : {false, true}) {
        PinchRig rig;
        rig.engine.stepFrames(1);
        rig.camera().orthographic = orthographic;
        rig.camera().fieldOfView = 60.0f;
        rig.camera().orthographicSize = 5.0f;
        // Each coordinate still fits a float, but the distance of 6e38 does not and becomes
        // infinite, as does the earlier one of 4e38. Their difference is not a number, and once
        // stored in the camera it would spoil every later zoom.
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

// W and D together must give about 0.707 on each axis, a vector of length 1, so a diagonal is no
// faster than a single key. The rig sets no speed, so the expected length of 1 rests on the
// controller's default.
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

TEST(PlayerController, PointerAxesTurnTheBodyRoundAFullCircle) {
    MoverRig rig;
    rig.engine.stepFrames(1);
    auto& controller = *rig.body().getComponent<match::PlayerController>();
    controller._rotationSpeed = 10.0f;
    rig.engine.input().setAxis("Mouse X", 1.0f);
    // Each call turns the body by 10 degrees, the axis value 1 times the speed 10. The angle is
    // expected to run on through 190 and 350 and to read 0 again at step 36, so a turn that
    // stopped at some limit would fail.
    for (int step = 1; step <= 36; ++step) {
        controller.PerformRotation();
        EXPECT_NEAR(engine::eulerDegreesOf(rig.physics().rotation).y, float(step * 10 % 360), 1e-3) << step;
    }
    // The full circle has brought the heading back to 0, and Mouse X is cleared so that the next
    // call changes the pitch alone. A positive Mouse Y tilts by a negative angle.
    rig.engine.input().setAxis("Mouse X", 0.0f);
    rig.engine.input().setAxis("Mouse Y", 1.0f);
    controller.PerformRotation();
    EXPECT_NEAR(engine::eulerDegreesOf(rig.physics().rotation).x, -10.0f, 1e-3);
}

TEST(PlayerController, WithoutAPhysicsBodyItSwitchesItselfOff) {
    Engine engine{testing_support::scenesOf({[](Engine& e) {
        auto& body = e.createObject("TestBody");
        body.addComponent<match::PlayerController>();
        body.addComponent<engine::Camera>();
    }})};
    engine.stepFrames(2);
    EXPECT_FALSE(engine.find("TestBody")->getComponent<match::PlayerController>()->enabled());
}

} // namespace
