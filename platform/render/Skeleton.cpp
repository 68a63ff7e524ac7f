/*
 * Works out where a figure's bones are from a table of rest offsets and each bone's turn on its
 * parent. Frames are built from the hips outwards, and setRotation goes the other way, from a
 * wanted turn in the figure's space to the stored local one. reach bends a limb of two bones
 * through setRotation. Both read the ancestors' current turns, so pose parents before children:
 * turning a parent later carries the limb along.
 */
#include "platform/render/Skeleton.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The table's rows stand in Bone's order, parents first. A limb's `length` must match the next
// joint's `rest` (upper arm 0.31, lower arm at y -0.31), since reach calculates with lengths while
// frames place joints by `rest`.
struct BoneRecord {
    std::string_view name;
    Bone parent;
    glm::vec3 rest;
    float length;
};

// A person 1.8 tall: legs half the height, the head an eighth of it, shoulders 0.4 apart.
constexpr std::array<BoneRecord, boneCount> bones{{
    {"hips", Bone::Hips, {0.0f, hipHeight, 0.0f}, 0.08f},
    {"torso", Bone::Hips, {0.0f, 0.08f, 0.0f}, 0.44f},
    {"neck", Bone::Torso, {0.0f, 0.44f, 0.0f}, 0.1f},
    {"head", Bone::Neck, {0.0f, 0.1f, 0.0f}, 0.24f},
    {"leftUpperArm", Bone::Torso, {-0.2f, 0.38f, 0.0f}, 0.31f},
    {"leftLowerArm", Bone::LeftUpperArm, {0.0f, -0.31f, 0.0f}, 0.27f},
    {"leftHand", Bone::LeftLowerArm, {0.0f, -0.27f, 0.0f}, 0.09f},
    {"rightUpperArm", Bone::Torso, {0.2f, 0.38f, 0.0f}, 0.31f},
    {"rightLowerArm", Bone::RightUpperArm, {0.0f, -0.31f, 0.0f}, 0.27f},
    {"rightHand", Bone::RightLowerArm, {0.0f, -0.27f, 0.0f}, 0.09f},
    {"leftUpperLeg", Bone::Hips, {-0.1f, -0.04f, 0.0f}, 0.43f},
    {"leftLowerLeg", Bone::LeftUpperLeg, {0.0f, -0.43f, 0.0f}, 0.41f},
    {"leftFoot", Bone::LeftLowerLeg, {0.0f, -0.41f, 0.0f}, 0.07f},
    {"rightUpperLeg", Bone::Hips, {0.1f, -0.04f, 0.0f}, 0.43f},
    {"rightLowerLeg", Bone::RightUpperLeg, {0.0f, -0.43f, 0.0f}, 0.41f},
    {"rightFoot", Bone::RightLowerLeg, {0.0f, -0.41f, 0.0f}, 0.07f},
}};

const BoneRecord& recordOf(Bone bone) { return bones[std::size_t(bone)]; }

glm::quat rotationOf(const glm::mat4& frame) { return glm::quat_cast(glm::mat3(frame)); }

// The turn whose x axis is `x` and whose y axis is `y` (the two at right angles).
glm::quat axes(const glm::vec3& x, const glm::vec3& y) { return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))); }

// Takes a unit vector. The x axis serves unless `n` lies near it, where the cross product would
// shrink towards zero: (0, -1, 0) gives (0, 0, 1).
glm::vec3 anyPerpendicular(const glm::vec3& n) {
    glm::vec3 other = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, other));
}

} // namespace

std::string_view boneName(Bone bone) { return recordOf(bone).name; }
Bone boneParent(Bone bone) { return recordOf(bone).parent; }
glm::vec3 boneRest(Bone bone) { return recordOf(bone).rest; }
float boneLength(Bone bone) { return recordOf(bone).length; }

// glm::quat takes w first, so this is no turn at all.
SkeletonPose::SkeletonPose() { turns.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

glm::mat4 SkeletonPose::frame(Bone bone) const {
    const glm::mat4 turned = glm::mat4_cast(turns[std::size_t(bone)]);
    // The hips are their own parent, so without this exit the recursion would never end.
    if (bone == Bone::Hips) return glm::translate(glm::mat4(1.0f), hips) * turned;
    // Moving before turning makes the bone pivot about its own joint.
    return glm::translate(frame(recordOf(bone).parent), recordOf(bone).rest) * turned;
}

std::array<glm::mat4, boneCount> SkeletonPose::frames() const {
    std::array<glm::mat4, boneCount> all;
    all[0] = glm::translate(glm::mat4(1.0f), hips) * glm::mat4_cast(turns[0]);
    for (int i = 1; i < boneCount; ++i) // a parent comes before its children
        all[std::size_t(i)] = glm::translate(all[std::size_t(bones[std::size_t(i)].parent)], bones[std::size_t(i)].rest) *
                              glm::mat4_cast(turns[std::size_t(i)]);
    return all;
}

void SkeletonPose::setRotation(Bone bone, const glm::quat& rotation) {
    glm::quat parent = bone == Bone::Hips ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : rotationOf(frame(boneParent(bone)));
    // Takes the parent's turn off the front: under a parent turned 30 degrees, a wanted 90 about
    // the same axis is stored as 60. The conjugate is the inverse just for unit quaternions, hence
    // the normalising.
    turns[std::size_t(bone)] = glm::normalize(glm::conjugate(parent) * rotation);
}

// The middle joint lies where the two lengths meet, on the side of `bendTowards`; both bones turn
// about the same hinge, which is their x axis.
void SkeletonPose::reach(Bone upper, const glm::vec3& target, const glm::vec3& bendTowards) {
    // Relies on Bone listing each lower limb right after its upper one, so `upper` must be an
    // upper arm or upper leg.
    const Bone lower = Bone(int(upper) + 1);
    const float a = boneLength(upper), b = boneLength(lower);
    const glm::vec3 start = joint(upper);
    glm::vec3 towards = target - start;
    float distance = glm::length(towards);
    glm::vec3 n = distance > 1e-5f ? towards / distance : glm::vec3(0, -1, 0);
    // Keeps the three joints a real triangle, never quite folded or straight: an arm of 0.31 and
    // 0.27 spans 0.041 to about 0.5797. A target further off is reached for, not met.
    distance = std::clamp(distance, std::abs(a - b) + 1e-3f, (a + b) * 0.9995f);
    // The law of cosines gives the angle at the upper joint. For that arm and a distance of 0.4
    // the cosine is about 0.739, putting the elbow 0.229 along `n` and 0.209 to the side.
    float cosine = std::clamp((a * a + distance * distance - b * b) / (2.0f * a * distance), -1.0f, 1.0f);
    float sine = std::sqrt(1.0f - cosine * cosine);
    // Keeps the part of `bendTowards` at right angles to the limb's line; if it runs along that
    // line, any side will do.
    glm::vec3 side = bendTowards - n * glm::dot(n, bendTowards);
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : anyPerpendicular(n);
    glm::vec3 middle = start + a * (cosine * n + sine * side);
    glm::vec3 end = start + n * distance;
    glm::vec3 hinge = glm::normalize(glm::cross(n, side));
    // Limbs run along their own -y, so y points back up the bone. The upper bone must be set
    // first, because setting the lower one reads its frame.
    setRotation(upper, axes(hinge, glm::normalize(start - middle)));
    setRotation(lower, axes(hinge, glm::normalize(middle - end)));
}

} // namespace engine
