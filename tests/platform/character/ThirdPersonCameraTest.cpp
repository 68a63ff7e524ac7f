// The camera that follows a character: behind and above its right shoulder, turned with it, and
// pulled in front of a wall that stands behind it.
#include "CharacterTestArena.h"

#include "platform/character/Character.h"
#include "platform/character/ShooterInput.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

using namespace character_testing;

namespace {

using FollowingCamera = ArenaTest;

struct Followed {
    GameObject* character;
    ThirdPersonCamera* follow;
    Camera* camera;
};

Followed followedCharacter(Engine& e, glm::vec3 at, float yaw) {
    GameObject& character = buildCharacter(e, {.name = "Player", .position = at, .yawDegrees = yaw});
    GameObject& cameraObject = e.createObject("MainCamera");
    auto* camera = &cameraObject.addComponent<Camera>();
    camera->screenSize = {1280.0f, 720.0f};
    auto* follow = &cameraObject.addComponent<ThirdPersonCamera>();
    follow->target = character;
    return {&character, follow, camera};
}

TEST_F(FollowingCamera, StandsBehindAndAboveTheShoulderAndTurnsWithTheCharacter) {
    Followed followed;
    start({}, [&](Engine& e) { followed = followedCharacter(e, {0.0f, 0.0f, 0.0f}, 0.0f); });
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        auto& character = *followed.character->getComponent<Character>();
        character.setYaw(yaw);
        engine_->step();
        glm::vec3 eye = worldPosition(followed.camera->gameObject());
        glm::vec3 behind = character.position() - eye;
        EXPECT_GT(glm::dot(behind, character.forward()), 3.0f) << yaw;
        EXPECT_GT(eye.y, 1.8f) << yaw;
        // The character's middle is on the screen's lower half near its middle, its right on the right.
        glm::vec3 middle = followed.camera->worldToScreenPoint(character.aimPoint());
        EXPECT_NEAR(middle.x, 640.0f, 160.0f) << yaw;
        EXPECT_LT(middle.y, 360.0f) << yaw;
        glm::vec3 right = glm::normalize(glm::cross(character.forward(), glm::vec3(0, 1, 0)));
        EXPECT_GT(followed.camera->worldToScreenPoint(character.aimPoint() + right).x, middle.x) << yaw;
    }
}

TEST_F(FollowingCamera, LooksUpAndDownWithThePitchWithinItsLimits) {
    Followed followed;
    start({}, [&](Engine& e) { followed = followedCharacter(e, {0.0f, 0.0f, 0.0f}, 0.0f); });
    auto& input = *followed.character->getComponent<ShooterInput>();
    struct Case {
        float pitch, lookUp; // the camera's view direction's upward part
    };
    for (auto [pitch, lookUp] : {Case{0.0f, 0.0f}, Case{30.0f, 0.5f}, Case{-80.0f, -0.6428f}}) {
        input.pitch = pitch;
        followed.follow->place();
        glm::vec3 look = glm::vec3(worldMatrix(followed.camera->gameObject())[2]);
        EXPECT_NEAR(look.y, lookUp, 1e-3f) << pitch;
    }
}

TEST_F(FollowingCamera, AWallBehindTheCharacterPullsTheCameraInFrontOfIt) {
    Followed followed;
    // The character faces -z with its back 1.5 from a wall whose face is at z = 2.
    start({{"Wall", {0.0f, 1.5f, 2.5f}, {5.0f, 1.5f, 0.5f}, 0.0f, BoxKind::Wall}},
          [&](Engine& e) { followed = followedCharacter(e, {0.0f, 0.0f, 0.5f}, 0.0f); });
    engine_->step();
    glm::vec3 eye = worldPosition(followed.camera->gameObject());
    EXPECT_LT(eye.z, 2.0f - 0.1f) << "the camera stays in front of the wall";
    EXPECT_GT(eye.z, 0.5f) << "and still behind the character";
}

// Only walls pull the camera in: a character standing between the player and the wall behind does
// not leave the camera inside the wall.
TEST_F(FollowingCamera, ACharacterBetweenThePlayerAndTheWallDoesNotHoldTheCameraInTheWall) {
    Followed followed;
    start({{"Wall", {0.0f, 1.5f, 2.5f}, {5.0f, 1.5f, 0.5f}, 0.0f, BoxKind::Wall}}, [&](Engine& e) {
        followed = followedCharacter(e, {0.0f, 0.0f, 0.5f}, 0.0f);
        buildCharacter(e, {.name = "Behind", .position = {0.35f, 0.0f, 1.5f}});
    });
    engine_->step();
    glm::vec3 eye = worldPosition(followed.camera->gameObject());
    EXPECT_LT(eye.z, 2.0f - 0.1f) << "the camera stays in front of the wall";
}

} // namespace
