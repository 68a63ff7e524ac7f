#include "platform/render/FigurePose.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const glm::vec3 up{0.0f, 1.0f, 0.0f}, right{1.0f, 0.0f, 0.0f}, back{0.0f, 0.0f, 1.0f};
constexpr float pi = glm::pi<float>();
constexpr float ankleHeight = 0.07f; // the foot's length: from the ankle to the sole
constexpr float handGrip = 0.05f;     // from the wrist to where the hand closes, along the hand

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// 0 outside 0 to 1, rising to 1 and falling back within: the weight of a short movement.
float bump(float t) { return t <= 0.0f || t >= 1.0f ? 0.0f : std::sin(pi * t); }
glm::quat about(const glm::vec3& axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

// The hand closes on a grip with its fingers along the weapon's barrel.
glm::quat handOn(const glm::quat& weapon) { return weapon * about(right, 90.0f); }
glm::vec3 wristFor(const glm::vec3& grip, const glm::quat& hand) { return grip - hand * glm::vec3(0, -handGrip, 0); }

struct Legs {
    glm::vec3 left, right; // the ankles' places
    float leftToe = 0.0f, rightToe = 0.0f;
};

// One foot at `phase` of its cycle (0 the moment it lands): planted and carried back through the
// stance, then lifted and brought forward through the swing.
glm::vec3 footAt(float phase, const Gait& gait, const glm::vec3& along, float lift, const glm::vec3& rest, float& toe) {
    if (phase < gait.stance) {
        toe = 0.0f;
        return rest + along * (gait.length * (0.5f - phase / gait.stance));
    }
    float t = (phase - gait.stance) / (1.0f - gait.stance);
    toe = -25.0f * bump(t);
    return rest + along * (gait.length * (smooth(t) - 0.5f)) + up * (lift * bump(t));
}

// The hips sink as low as the longest reach of a planted foot needs, and bob with the steps.
float hipsHeight(const Gait& gait, float phase, float speed) {
    float leg = (boneLength(Bone::LeftUpperLeg) + boneLength(Bone::LeftLowerLeg)) * 0.985f;
    float reach = gait.length * 0.5f;
    float highest = ankleHeight + std::sqrt(std::max(leg * leg - reach * reach, 0.01f)) - boneRest(Bone::LeftUpperLeg).y;
    float bob = 0.025f * std::min(speed / 3.0f, 1.0f) * (0.5f - 0.5f * std::cos(4.0f * pi * phase));
    return std::min(hipHeight - 0.025f, highest) - bob;
}

void poseLegs(SkeletonPose& skeleton, const FigureMotion& motion, bool armed) {
    float speed = glm::length(motion.velocity);
    Gait gait = gaitAt(speed);
    glm::vec3 along = speed > 1e-4f ? glm::vec3(motion.velocity.x, 0.0f, -motion.velocity.y) / speed : glm::vec3(0.0f);
    float phase = gait.frequency > 0.0f ? float(std::fmod(motion.time * double(gait.frequency), 1.0)) : 0.0f;
    float standing = armed ? 1.0f - std::min(speed, 1.0f) : 0.0f; // a steady stance, the left foot ahead
    glm::vec3 leftRest{-0.12f, ankleHeight, -0.07f * standing}, rightRest{0.12f, ankleHeight, 0.08f * standing};
    float lift = std::min(0.12f, 0.035f * speed);
    Legs legs;
    legs.left = footAt(phase, gait, along, lift, leftRest, legs.leftToe);
    legs.right = footAt(std::fmod(phase + 0.5f, 1.0f), gait, along, lift, rightRest, legs.rightToe);
    skeleton.hips.y = hipsHeight(gait, phase, speed);
    skeleton.turn(Bone::Hips, about(up, 5.0f * std::min(speed / 3.0f, 1.0f) * std::sin(2.0f * pi * phase)));
    const glm::vec3 knee{0.0f, 0.0f, -1.0f};
    skeleton.reach(Bone::LeftUpperLeg, legs.left, knee + glm::vec3(-0.1f, 0, 0));
    skeleton.reach(Bone::RightUpperLeg, legs.right, knee + glm::vec3(0.1f, 0, 0));
    skeleton.setRotation(Bone::LeftFoot, about(right, legs.leftToe));
    skeleton.setRotation(Bone::RightFoot, about(right, legs.rightToe));
}

// How far the torso turns its right shoulder back for the weapon held: square to a pistol, bladed
// behind a rifle.
float torsoYaw(const FigureWeapon* held) {
    if (!held) return 0.0f;
    switch (held->shape) {
    case WeaponShape::Rifle: return -32.0f;
    case WeaponShape::Pistol: return -8.0f;
    case WeaponShape::Knife: return -15.0f;
    }
    return 0.0f;
}

void poseBody(SkeletonPose& skeleton, const FigureMotion& motion, const FigureWeapon* held) {
    float speed = glm::length(motion.velocity);
    glm::vec3 along = speed > 1e-4f ? glm::vec3(motion.velocity.x, 0.0f, -motion.velocity.y) / speed : glm::vec3(0.0f);
    float yaw = torsoYaw(held) + 8.0f * motion.flinch;
    skeleton.turn(Bone::Torso, about(up, yaw));
    skeleton.turn(Bone::Torso, about(right, 0.35f * motion.aimPitch + 14.0f * motion.flinch));
    if (speed > 1e-4f) skeleton.turn(Bone::Torso, about(glm::cross(up, along), 1.6f * speed));
    skeleton.turn(Bone::Neck, about(up, -0.5f * yaw));
    skeleton.turn(Bone::Head, about(up, -0.5f * yaw));
    float pitch = 0.65f * motion.aimPitch - 10.0f * motion.flinch;
    skeleton.turn(Bone::Neck, about(right, 0.4f * pitch));
    skeleton.turn(Bone::Head, about(right, 0.6f * pitch));
}

// The arms without a weapon in their hands hang and swing against the legs' stride.
void poseHangingArms(SkeletonPose& skeleton, const FigureMotion& motion) {
    float speed = glm::length(motion.velocity);
    Gait gait = gaitAt(speed);
    float phase = gait.frequency > 0.0f ? float(std::fmod(motion.time * double(gait.frequency), 1.0)) : 0.0f;
    float forwards = speed > 1e-4f ? motion.velocity.y / speed : 0.0f;
    float swing = 28.0f * std::min(speed / 3.0f, 1.2f) * forwards * std::cos(2.0f * pi * phase);
    skeleton.turn(Bone::LeftUpperArm, about(back, -6.0f));
    skeleton.turn(Bone::LeftUpperArm, about(right, -swing));
    skeleton.turn(Bone::LeftLowerArm, about(right, 12.0f + std::max(0.0f, -swing) * 0.6f));
    skeleton.turn(Bone::RightUpperArm, about(back, 6.0f));
    skeleton.turn(Bone::RightUpperArm, about(right, swing));
    skeleton.turn(Bone::RightLowerArm, about(right, 12.0f + std::max(0.0f, swing) * 0.6f));
}

// Where the weapon is held in the figure's space before the hands take it: its frame's turn and
// the place of its grip.
struct Hold {
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 grip{0.0f};
};

Hold holdRifle(const SkeletonPose& skeleton, const FigureMotion& motion, const WeaponGrips& grips) {
    float reloading = bump(motion.reload);
    glm::quat aim = about(right, motion.aimPitch * (1.0f - reloading) + 5.0f * motion.kick);
    aim = aim * about(back, 35.0f * reloading) * about(right, -18.0f * reloading);
    glm::vec3 butt = skeleton.joint(Bone::RightUpperArm) + glm::vec3(-0.06f, -0.05f, -0.02f);
    butt += glm::vec3(0.0f, -0.08f, -0.06f) * reloading + aim * glm::vec3(0.0f, 0.0f, 0.05f * motion.kick);
    return {aim, butt - aim * grips.butt};
}

Hold holdPistol(const SkeletonPose& skeleton, const FigureMotion& motion) {
    float reloading = bump(motion.reload);
    glm::quat aim = about(right, motion.aimPitch * (1.0f - reloading) + 14.0f * motion.kick);
    aim = aim * about(back, 40.0f * reloading);
    glm::vec3 chest = 0.5f * (skeleton.joint(Bone::LeftUpperArm) + skeleton.joint(Bone::RightUpperArm));
    glm::vec3 reach{0.04f, -0.03f, -0.44f + 0.14f * reloading + 0.04f * motion.kick};
    return {aim, chest + about(right, motion.aimPitch) * reach};
}

// Held low and forward, point first; a swing sweeps it from high on the right across to low on the left.
Hold holdKnife(const SkeletonPose& skeleton, const FigureMotion& motion) {
    float t = smooth(motion.swing);
    float sweep = motion.swing > 0.0f ? 70.0f - 150.0f * t : 25.0f;
    glm::vec3 shoulder = skeleton.joint(Bone::RightUpperArm);
    glm::vec3 pivot = shoulder + glm::vec3(-0.15f, -0.05f, 0.0f);
    float height = motion.swing > 0.0f ? 0.12f - 0.35f * t : -0.25f;
    glm::quat turn = about(up, sweep) * about(right, motion.swing > 0.0f ? 10.0f - 30.0f * t : 15.0f);
    return {turn, pivot + about(up, sweep) * glm::vec3(0.0f, height, -0.42f)};
}

// The other hand through a reload: to the magazine, down to the belt for a fresh one, and back.
glm::vec3 reloadingHand(const glm::mat4& weapon, const WeaponGrips& grips, float reload, const glm::vec3& support) {
    glm::vec3 magazine(weapon * glm::vec4(grips.magazine, 1.0f));
    glm::vec3 pouch{-0.1f, hipHeight + 0.05f, -0.12f};
    if (reload < 0.15f) return glm::mix(support, magazine, smooth(reload / 0.15f));
    if (reload < 0.45f) return glm::mix(magazine, pouch, smooth((reload - 0.15f) / 0.3f));
    if (reload < 0.75f) return glm::mix(pouch, magazine, smooth((reload - 0.45f) / 0.3f));
    return glm::mix(magazine, support, smooth((reload - 0.75f) / 0.25f));
}

// The weapon sits in the right hand, closed on its grip.
glm::mat4 inTheHand(const SkeletonPose& skeleton) {
    return skeleton.frame(Bone::RightHand) * glm::translate(glm::mat4(1.0f), {0.0f, -handGrip, 0.0f}) *
           glm::mat4_cast(about(right, -90.0f));
}

// A falling figure lets go: its arms swing out from the shoulders (the weapon still in the hand)
// and its knees give.
void poseFalling(FigurePose& pose, float fallen, bool armed) {
    float t = smooth(fallen);
    if (t <= 0.0f) return;
    SkeletonPose& skeleton = pose.skeleton;
    const std::pair<Bone, glm::quat> limp[] = {
        {Bone::LeftUpperArm, about(back, -75.0f)},  {Bone::LeftLowerArm, about(right, 35.0f)},
        {Bone::RightUpperArm, about(back, 75.0f)},  {Bone::RightLowerArm, about(right, 35.0f)},
        {Bone::LeftHand, glm::quat(1, 0, 0, 0)},    {Bone::RightHand, glm::quat(1, 0, 0, 0)},
        {Bone::LeftLowerLeg, about(right, -40.0f)}, {Bone::RightLowerLeg, about(right, -30.0f)},
    };
    for (auto [bone, turn] : limp) {
        glm::quat& now = skeleton.turns[std::size_t(bone)];
        now = glm::slerp(now, turn, t);
    }
    if (armed) pose.held = inTheHand(skeleton);
}

void poseArmed(FigurePose& pose, const FigureMotion& motion, const FigureWeapon& held) {
    SkeletonPose& skeleton = pose.skeleton;
    WeaponGrips grips = weaponGrips(held);
    Hold hold = held.shape == WeaponShape::Rifle    ? holdRifle(skeleton, motion, grips)
                : held.shape == WeaponShape::Pistol ? holdPistol(skeleton, motion)
                                                    : holdKnife(skeleton, motion);
    if (motion.draw < 1.0f) { // brought up from low at the side, muzzle down
        float down = 1.0f - smooth(motion.draw);
        hold.grip += glm::vec3(0.08f, -0.45f, 0.25f) * down;
        hold.turn = about(right, -60.0f * down) * hold.turn;
    }
    glm::quat hand = handOn(hold.turn);
    skeleton.reach(Bone::RightUpperArm, wristFor(hold.grip, hand), glm::vec3(1.0f, -0.7f, 0.3f));
    skeleton.setRotation(Bone::RightHand, hand);
    // The weapon goes where the hand is: in it, even where the arm falls short of the grip.
    pose.held = inTheHand(skeleton);
    if (!grips.support) {
        glm::vec3 guard = skeleton.joint(Bone::LeftUpperArm) + glm::vec3(-0.02f, -0.16f, -0.26f);
        skeleton.reach(Bone::LeftUpperArm, guard, glm::vec3(-0.3f, -1.0f, 0.2f));
        skeleton.setRotation(Bone::LeftHand, handOn(about(right, 50.0f)));
        return;
    }
    glm::vec3 support(pose.held * glm::vec4(*grips.support, 1.0f));
    if (motion.reload > 0.0f) support = reloadingHand(pose.held, grips, motion.reload, support);
    glm::quat leftHand = handOn(hold.turn);
    skeleton.reach(Bone::LeftUpperArm, wristFor(support, leftHand), glm::vec3(-0.4f, -1.0f, 0.1f));
    skeleton.setRotation(Bone::LeftHand, leftHand);
}

} // namespace

Gait gaitAt(float speed) {
    if (speed < 0.05f) return {};
    Gait gait;
    gait.frequency = 1.6f + 0.17f * speed;
    gait.stance = std::clamp(0.65f - 0.05f * speed, 0.35f, 0.65f);
    gait.length = speed * gait.stance / gait.frequency;
    return gait;
}

FigurePose poseFigure(const FigureMotion& motion, const FigureWeapon* held) {
    FigurePose pose;
    poseLegs(pose.skeleton, motion, held != nullptr);
    poseBody(pose.skeleton, motion, held);
    if (held) poseArmed(pose, motion, *held);
    else poseHangingArms(pose.skeleton, motion);
    poseFalling(pose, motion.fallen, held != nullptr);
    float still = 1.0f - std::min(glm::length(motion.velocity), 1.0f);
    pose.breath = still * float(std::sin(2.0 * 3.14159265358979 * 0.28 * motion.time));
    return pose;
}

} // namespace engine
