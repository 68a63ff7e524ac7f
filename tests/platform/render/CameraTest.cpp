// The camera's matrices put every point where its world-to-screen projection says, so what the
// renderer draws and what the game computes on the screen agree.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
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
