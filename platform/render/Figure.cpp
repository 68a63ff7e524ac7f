/*
 * Builds people and weapons by chaining matrices and appending unit shapes to the caller's draw
 * list. addFigure derives one body frame from the root and the fall, then places legs, torso, head
 * and arms in it, so the whole figure tips together. A held weapon takes its grip from the posed
 * right arm, and the muzzle is measured from that same grip, so aim, kick and fall all move it. No
 * state is kept between calls.
 */
#include "platform/render/Figure.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {

const glm::vec3 xAxis{1.0f, 0.0f, 0.0f};

// `size` is the full extent, as the shapes are centred and one unit tall. The capsule is only half
// a unit wide, so a width of 0.2 gives a leg 0.1 thick.
glm::mat4 place(const glm::mat4& frame, const glm::vec3& centre, const glm::vec3& size) {
    return glm::scale(glm::translate(frame, centre), size);
}

// A limb hanging from a joint, turned about the x axis (positive swings it forward).
glm::mat4 limb(const glm::mat4& frame, const glm::vec3& joint, float degrees, const glm::vec3& size) {
    glm::mat4 turned = glm::rotate(glm::translate(frame, joint), glm::radians(degrees), xAxis);
    // Moving it down by half its length inside the turned frame keeps its top end on the joint: a
    // 0.92 leg is centred 0.46 below the hip.
    return place(turned, {0.0f, -size.y * 0.5f, 0.0f}, size);
}

float muzzleReach(WeaponShape shape) {
    switch (shape) {
    case WeaponShape::Pistol: return 0.22f;
    case WeaponShape::Rifle: return 0.96f;
    case WeaponShape::Knife: return 0.34f;
    }
    return 0.0f;
}

void addPiece(DrawList& list, const glm::mat4& frame, const std::optional<FigurePiece>& piece, const glm::vec3& centre,
              const glm::vec3& size) {
    if (piece) list.meshes.push_back({piece->shape, place(frame, centre, size), piece->colour});
}

} // namespace

void addWeapon(DrawList& list, const glm::mat4& grip, const FigureWeapon& weapon) {
    glm::vec4 dark = weapon.colour * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f);
    switch (weapon.shape) {
    case WeaponShape::Pistol:
        list.meshes.push_back({MeshShape::Box, place(grip, {0, 0.05f, -0.1f}, {0.05f, 0.09f, 0.24f}), weapon.colour});
        list.meshes.push_back({MeshShape::Box, place(grip, {0, -0.02f, 0.0f}, {0.045f, 0.12f, 0.06f}), dark});
        break;
    case WeaponShape::Rifle:
        list.meshes.push_back({MeshShape::Box, place(grip, {0, 0.04f, -0.3f}, {0.07f, 0.1f, 0.62f}), weapon.colour});
        // The cylinder stands along y, so a quarter turn lays it along the grip's z. The scale is
        // innermost, which keeps 0.36 as the barrel's length.
        list.meshes.push_back({MeshShape::Cylinder,
                               glm::scale(glm::rotate(glm::translate(grip, {0, 0.06f, -0.78f}), glm::radians(90.0f),
                                                      xAxis),
                                          {0.035f, 0.36f, 0.035f}),
                               dark});
        list.meshes.push_back({MeshShape::Box, place(grip, {0, 0.0f, 0.12f}, {0.06f, 0.13f, 0.22f}), dark});
        list.meshes.push_back({MeshShape::Box, place(grip, {0, -0.07f, -0.22f}, {0.05f, 0.14f, 0.07f}), dark});
        break;
    case WeaponShape::Knife:
        list.meshes.push_back({MeshShape::Box, place(grip, {0, 0.0f, -0.2f}, {0.015f, 0.05f, 0.28f}), weapon.colour});
        list.meshes.push_back({MeshShape::Box, place(grip, {0, 0.0f, 0.0f}, {0.035f, 0.045f, 0.12f}), dark});
        break;
    }
}

glm::vec3 addFigure(DrawList& list, const glm::mat4& root, const FigureLook& look, const FigurePose& pose) {
    // Falling: the body tips backwards about a line just above the feet.
    glm::mat4 body = glm::translate(root, {0.0f, 0.12f, 0.0f});
    body = glm::rotate(body, glm::radians(-88.0f * pose.fallen), xAxis);
    body = glm::translate(body, {0.0f, -0.12f, 0.0f});

    // Each leg swings against the other and together with the opposite arm. At stride pi/2 and
    // walking 0.5 the angle is 16 degrees.
    float swing = std::sin(pose.stride) * 32.0f * pose.walking;
    const glm::vec3 legSize{0.2f, 0.92f, 0.2f};
    list.meshes.push_back({MeshShape::Capsule, limb(body, {-0.12f, 0.9f, 0.0f}, swing, legSize), look.trousers});
    list.meshes.push_back({MeshShape::Capsule, limb(body, {0.12f, 0.9f, 0.0f}, -swing, legSize), look.trousers});
    list.meshes.push_back({MeshShape::Box, place(body, {0.0f, 1.18f, 0.0f}, {0.46f, 0.6f, 0.26f}), look.outfit});
    list.meshes.push_back({MeshShape::Box, place(body, {0.0f, 0.9f, 0.0f}, {0.44f, 0.08f, 0.25f}), look.trousers});
    list.meshes.push_back({MeshShape::Box, place(body, {-0.26f, 1.44f, 0.0f}, {0.1f, 0.08f, 0.2f}), look.band});
    list.meshes.push_back({MeshShape::Box, place(body, {0.26f, 1.44f, 0.0f}, {0.1f, 0.08f, 0.2f}), look.band});
    // ItemPicture frames a head by the shapes centred above 1.47: the neck at 1.5 counts, the
    // shoulder bands at 1.44 do not.
    list.meshes.push_back({MeshShape::Cylinder, place(body, {0.0f, 1.5f, 0.0f}, {0.12f, 0.1f, 0.12f}), look.skin});
    list.meshes.push_back({MeshShape::Sphere, place(body, {0.0f, 1.65f, 0.0f}, {0.28f, 0.3f, 0.28f}), look.skin});
    addPiece(list, body, look.hair, {0.0f, 1.74f, 0.02f}, {0.3f, 0.14f, 0.3f});
    addPiece(list, body, look.beard, {0.0f, 1.56f, -0.1f}, {0.2f, 0.12f, 0.1f});
    addPiece(list, body, look.helmet, {0.0f, 1.77f, 0.0f}, {0.35f, 0.2f, 0.35f});
    addPiece(list, body, look.accessory, {0.0f, 1.68f, -0.135f}, {0.25f, 0.06f, 0.05f});

    // Arms: both reach forward to the held weapon, raised with the aim; without one they hang and swing.
    const glm::vec3 armSize{0.14f, 0.6f, 0.14f};
    const glm::vec3 rightShoulder{0.3f, 1.42f, 0.0f}, leftShoulder{-0.3f, 1.42f, 0.0f};
    float kickBack = 0.08f * pose.kick;
    glm::vec3 muzzle(root[3]);
    if (look.held) {
        float raise = 84.0f + pose.aimPitch;
        glm::mat4 rightArm = glm::rotate(glm::translate(body, rightShoulder + glm::vec3(0, 0, kickBack)),
                                         glm::radians(raise), xAxis);
        list.meshes.push_back({MeshShape::Capsule, place(rightArm, {0, -0.3f, 0}, armSize), look.outfit});
        list.meshes.push_back({MeshShape::Sphere, place(rightArm, {0, -0.6f, 0}, glm::vec3(0.1f)), look.skin});
        // The arm runs along its own -y, so this quarter turn points the grip's -z along it. With
        // no aim pitch the barrel stands at 84 - 90 = -6 degrees, and a full kick lifts it to 2.
        glm::mat4 grip = glm::rotate(glm::translate(rightArm, {0, -0.6f, 0}), glm::radians(-90.0f), xAxis);
        grip = glm::rotate(grip, glm::radians(8.0f * pose.kick), xAxis); // the muzzle flips up a little
        addWeapon(list, grip, *look.held);
        muzzle = glm::vec3(grip * glm::vec4(0.0f, 0.05f, -muzzleReach(look.held->shape), 1.0f));
        // The second turn is about the raised arm's own z and brings the hand inwards by 0.6 *
        // sin(28), about 0.28, from x -0.3 to near the middle.
        glm::mat4 leftArm =
            glm::rotate(glm::rotate(glm::translate(body, leftShoulder), glm::radians(raise - 6.0f), xAxis),
                        glm::radians(28.0f), glm::vec3(0, 0, 1));
        list.meshes.push_back({MeshShape::Capsule, place(leftArm, {0, -0.3f, 0}, armSize), look.outfit});
        list.meshes.push_back({MeshShape::Sphere, place(leftArm, {0, -0.6f, 0}, glm::vec3(0.1f)), look.skin});
    } else {
        list.meshes.push_back({MeshShape::Capsule, limb(body, rightShoulder, swing, armSize), look.outfit});
        list.meshes.push_back({MeshShape::Capsule, limb(body, leftShoulder, -swing, armSize), look.outfit});
    }
    if (look.hip) {
        glm::mat4 holster = glm::rotate(glm::translate(body, {0.27f, 0.88f, 0.02f}), glm::radians(-90.0f), xAxis);
        addWeapon(list, holster, *look.hip);
    }
    if (look.back) {
        // The y turn lays the barrel along -x, flat against the back instead of into it; the z
        // turn then tilts it up towards the left shoulder.
        glm::mat4 slung = glm::rotate(glm::translate(body, {0.0f, 1.2f, 0.17f}), glm::radians(-60.0f),
                                      glm::vec3(0, 0, 1));
        addWeapon(list, glm::rotate(slung, glm::radians(90.0f), glm::vec3(0, 1, 0)), *look.back);
    }
    return muzzle;
}

} // namespace engine
