// The camera that follows a character: behind and above its right shoulder, turned with it, and
// pulled in front of a wall that stands behind it; an aim brings it in with a narrower view, a
// slower look and a tighter spread, and lets go as it came.
#include "CharacterTestArena.h"

#include "platform/character/Character.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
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

// Walking backwards into a wall, at any angle to it: the camera's near plane stays out of the wall and
// the character's figure, which would fill the view, fades; stepping away from the wall it is
// solid again.
TEST_F(FollowingCamera, BackedIntoAWallTheCameraStaysOutOfItAndTheFigureFades) {
    struct Case {
        float yaw;    // 0: the back square to the wall; else slantwise
        float pitch;
    };
    for (const Case& each : {Case{0.0f, 0.0f}, Case{35.0f, 0.0f}, Case{-60.0f, 20.0f}, Case{0.0f, -35.0f}}) {
        const float yaw = each.yaw, pitch = each.pitch; // clang captures no structured binding
        Followed followed;
        // The wall's face at z = 2; the character's back 0.45 from it (it cannot come nearer).
        start({{"Wall", {0.0f, 1.5f, 2.5f}, {8.0f, 1.5f, 0.5f}, 0.0f, BoxKind::Wall}},
              [&](Engine& e) { followed = followedCharacter(e, {0.0f, 0.0f, 1.55f}, yaw); });
        followed.follow->shoulder = 0.9f; // as in the play scenes
        auto& character = *followed.character->getComponent<Character>();
        followed.character->getComponent<ShooterInput>()->pitch = pitch;
        engine_->step();
        const glm::mat4 placed = worldMatrix(followed.camera->gameObject());
        const glm::vec3 eye = placed[3];
        const glm::vec3 right = glm::normalize(glm::vec3(placed[0])), up = glm::normalize(glm::vec3(placed[1]));
        const glm::vec3 look = glm::normalize(glm::vec3(placed[2]));
        const Camera& camera = *followed.camera;
        const float high = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * camera.nearClip;
        const float wide = high * camera.screenSize.x / camera.screenSize.y;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                glm::vec3 corner = eye + look * camera.nearClip + right * (sx * wide) + up * (sy * high);
                EXPECT_LT(corner.z, 2.0f) << "yaw " << yaw << " pitch " << pitch << ": a corner of the near plane is in the wall";
            }
        EXPECT_LT(character.opacity, 0.5f) << "yaw " << yaw << " pitch " << pitch << " eye " << eye.x << "," << eye.y << "," << eye.z;

        character.move(character.forward()); // away from the wall
        engine_->stepSeconds(1.5);
        character.stop();
        engine_->step();
        EXPECT_FLOAT_EQ(character.opacity, 1.0f) << "yaw " << yaw << " pitch " << pitch << ", away from the wall";
    }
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

TEST_F(FollowingCamera, AnAimComesInOverTheShoulderNarrowsThePinchedViewAndLetsGoAsItCame) {
    Followed followed;
    start({}, [&](Engine& e) { followed = followedCharacter(e, {0.0f, 0.0f, 0.0f}, 0.0f); });
    followed.camera->fieldOfView = 40.0f; // as a pinch left it
    auto& character = *followed.character->getComponent<Character>();
    auto armLength = [&] { return glm::length(worldPosition(followed.camera->gameObject()) - character.eyePosition()); };
    engine_->step();
    float armThen = armLength();
    engine_->input().setKey("Aim", true);
    engine_->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(followed.follow->aimBlend, 1.0f);
    EXPECT_NEAR(followed.camera->viewAngle(), 40.0f * followed.follow->aimZoom, 1e-3f) << "narrower than the pinch's";
    EXPECT_FLOAT_EQ(followed.camera->fieldOfView, 40.0f) << "the pinch's own field of view stays";
    EXPECT_LT(armLength(), armThen - 1.0f) << "in over the shoulder";
    glm::vec3 eye = worldPosition(followed.camera->gameObject());
    EXPECT_GT(glm::dot(eye - character.position(), glm::cross(character.forward(), glm::vec3(0, 1, 0))), 0.5f)
        << "still right of the body";

    engine_->input().setKey("Aim", false);
    engine_->step();
    EXPECT_GT(followed.follow->aimBlend, 0.0f) << "it eases back out";
    engine_->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(followed.camera->viewAngle(), 40.0f);
    EXPECT_NEAR(armLength(), armThen, 1e-3f);
}

TEST_F(FollowingCamera, AimingSlowsTheLookAndTightensTheHeldWeaponsSpread) {
    Followed followed;
    start({}, [&](Engine& e) {
        followed = followedCharacter(e, {0.0f, 0.0f, 8.0f}, 0.0f);
        giveRifle(e, *followed.character, {.damage = 0.0f, .fireInterval = 0.0f, .spread = 8.0f, .magazine = 1000});
    });
    auto& character = *followed.character->getComponent<Character>();
    auto& input = *followed.character->getComponent<ShooterInput>();
    Arena& arena = component<Arena>("Arena");
    // The widest a shot left the facing by, over some shots, and the turn of one frame's look.
    auto measure = [&](bool aiming) -> std::pair<float, float> {
        engine_->input().setKey("Aim", aiming);
        engine_->step();
        float yaw = character.yaw();
        engine_->input().setAxis("Mouse X", 10.0f);
        engine_->step();
        engine_->input().setAxis("Mouse X", 0.0f);
        float turned = std::abs(character.yaw() - yaw);
        float widest = 0.0f;
        engine_->input().setKey("Fire", true);
        for (int shot = 0; shot < 200; ++shot) {
            engine_->step();
            if (arena.recentShots().empty()) return {0.0f, 0.0f};
            const Arena::ShotTrace& last = arena.recentShots().back();
            glm::vec3 went = glm::normalize(last.to - last.from);
            float off = glm::degrees(std::acos(std::clamp(glm::dot(went, character.forward()), -1.0f, 1.0f)));
            widest = std::max(widest, off);
        }
        engine_->input().setKey("Fire", false);
        return std::pair{turned, widest};
    };
    auto [turnedFree, widestFree] = measure(false);
    auto [turnedAiming, widestAiming] = measure(true);
    EXPECT_NEAR(turnedAiming, turnedFree * input.aimingLookScale, 1e-3f);
    EXPECT_GT(widestFree, 8.0f * 0.8f);
    EXPECT_LT(widestAiming, 8.0f * input.aimingSpreadScale * 1.5f) << "within the tighter cone";
}

} // namespace
