// The camera's matrices put every point where its world-to-screen projection says, so what the
// renderer draws and what the game computes on the screen agree; and the render scale the window
// draws the camera's view at, picked from its frame times: down when frames come slowly, never
// below its floor, back up when they keep up with the display, and not straight back to a scale
// that was too slow.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScale.h"
#include "support/TestScenes.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Checks that two routes from a world point to the screen agree: the projection and view matrices
// followed by the divide by w, and the camera's own worldToScreenPoint. One camera is moved
// through perspective and orthographic poses, and each is tried with several points in front of
// it. The second test fixes which way is right and up on the screen, which agreement between the
// two routes alone would not show.
TEST(CameraMatrices, AgreeWithTheWorldToScreenProjection) {
    Engine e(testing_support::scenesOf({[](Engine&) {}}));
    e.step();
    GameObject& object = e.createObject("Camera");
    auto& camera = object.addComponent<Camera>();
    camera.screenSize = {1280.0f, 720.0f};
    struct Pose {
        glm::vec3 at;
        glm::quat turn;
        bool orthographic;
    };
    const glm::vec3 up{0, 1, 0};
    // glm's quaternion constructor takes w first, so 1, 0, 0, 0 is no rotation.
    const Pose poses[] = {
        {{0, 0, 0}, glm::quat(1, 0, 0, 0), false},
        {{3, 5, -2}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), false},
        {{-4, 2, 7}, glm::quatLookAtLH(glm::normalize(glm::vec3(1, -0.3f, -1)), up), false},
        {{1, 8, 1}, glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0)), true},
    };
    for (const Pose& pose : poses) {
        object.transform().localPosition = pose.at;
        object.transform().localRotation = pose.turn;
        camera.orthographic = pose.orthographic;
        glm::mat4 clip = camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
        glm::vec3 ahead = glm::vec3(pose.turn * glm::vec3(0, 0, 1));
        for (glm::vec3 offset : {glm::vec3(0), glm::vec3(1, 0.5f, 0), glm::vec3(-2, -1, 1), glm::vec3(0.3f, 2, -0.5f)}) {
            // Ten units along the camera's local +z. The offsets are under 2.5 long, so every
            // point stays more than 7 units in front and w never nears zero.
            glm::vec3 world = pose.at + ahead * 10.0f + offset;
            glm::vec4 c = clip * glm::vec4(world, 1.0f);
            // Maps -1 to 1 onto 1280 x 720 pixels: the centre, 0, lands on 640 and 360. In the
            // orthographic pose w is 1 and the divide changes nothing.
            glm::vec2 pixels{(c.x / c.w + 1.0f) * 640.0f, (c.y / c.w + 1.0f) * 360.0f};
            glm::vec3 projected = camera.worldToScreenPoint(world);
            EXPECT_NEAR(pixels.x, projected.x, 0.05f);
            EXPECT_NEAR(pixels.y, projected.y, 0.05f);
        }
    }
}

TEST(CameraMatrices, ACameraTurnedLikeACharacterSeesTheCharactersRightOnTheRight) {
    Engine e(testing_support::scenesOf({[](Engine&) {}}));
    e.step();
    GameObject& object = e.createObject("Camera");
    auto& camera = object.addComponent<Camera>();
    // Looking along -z (a character's facing at yaw 0): its right is +x.
    object.transform().localRotation = glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    // This rotation is a half turn about y, which carries the object's local +x to world -x, yet
    // world +x must still come out further right on the screen.
    EXPECT_GT(camera.worldToScreenPoint({1, 0, -10}).x, camera.worldToScreenPoint({0, 0, -10}).x);
    // Screen y grows upwards, so the higher point has the larger value.
    EXPECT_GT(camera.worldToScreenPoint({0, 1, -10}).y, camera.worldToScreenPoint({0, 0, -10}).y);
}

} // namespace

namespace {

using engine::RenderScale;

// Frames at this rate for this long.
void run(RenderScale& scale, double framesPerSecond, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / framesPerSecond) scale.frameTook(1.0 / framesPerSecond);
}

TEST(RenderScale, SlowFramesLowerItTowardsWhatTheRateAsksButNeverBelowTheFloor) {
    struct Case {
        const char* what;
        double framesPerSecond;
        float least, most; // after one verdict on them
    };
    for (const auto& test : {Case{"at the display's rate", 60.0, 1.0f, 1.0f},
                             Case{"a little slow", 50.0, 0.85f, 0.95f},
                             Case{"at half the rate", 30.0, 0.65f, 0.75f},
                             Case{"crawling", 5.0, 0.5f, 0.5f}}) {
        RenderScale scale;
        run(scale, test.framesPerSecond, scale.measureSeconds); // one verdict
        EXPECT_GE(scale.scale(), test.least) << test.what;
        EXPECT_LE(scale.scale(), test.most) << test.what;
        run(scale, test.framesPerSecond, 30.0);
        EXPECT_GE(scale.scale(), scale.floor) << test.what;
    }
}

// Crawling frames take the scale down to the floor: half the resolution, or on a dense phone's
// screen a world pixel a point.
TEST(RenderScale, OnADenseScreenTheFloorIsAWorldPixelAPoint) {
    struct Case {
        float pixelRatio, floor;
    };
    for (const auto& test : {Case{1.0f, 0.5f}, Case{2.0f, 0.5f}, Case{2.625f, 0.4f}, Case{3.0f, 0.35f},
                             Case{4.0f, 0.25f}, Case{8.0f, 0.25f}}) {
        RenderScale scale;
        scale.followPixelRatio(test.pixelRatio);
        run(scale, 5.0, 30.0);
        EXPECT_NEAR(scale.scale(), test.floor, 1e-4f) << test.pixelRatio << " pixels a point";
    }
}

TEST(RenderScale, FramesThatKeepUpRaiseItBackButNotToAScaleFoundTooSlowLately) {
    RenderScale scale;
    run(scale, 40.0, 3.0);
    const float lowered = scale.scale();
    ASSERT_LT(lowered, 0.9f);
    run(scale, 60.0, 1.0);
    EXPECT_FLOAT_EQ(scale.scale(), lowered) << "one good second is not yet enough";
    run(scale, 60.0, 2.5);
    EXPECT_GT(scale.scale(), lowered);
    // Say the step up was one too many: it is taken back and not tried again while the hold lasts.
    run(scale, 50.0, 0.6);
    const float held = scale.scale();
    EXPECT_LE(held, lowered + 1e-4f);
    run(scale, 60.0, 10.0);
    EXPECT_LE(scale.scale(), held + scale.step + 1e-4f);
    // Once the hold is over, the display's rate brings it back to full resolution.
    run(scale, 60.0, 60.0);
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, AFixedScaleOrAStallChangesNothing) {
    RenderScale fixed;
    fixed.fix(0.6f);
    run(fixed, 10.0, 5.0);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.6f);
    fixed.fix(7.0f);
    EXPECT_FLOAT_EQ(fixed.scale(), 1.0f);
    RenderScale stalled;
    for (int i = 0; i < 20; ++i) stalled.frameTook(3.0); // a hidden page's frames
    stalled.frameTook(0.0);
    stalled.frameTook(-1.0);
    EXPECT_FLOAT_EQ(stalled.scale(), 1.0f);
}

} // namespace
