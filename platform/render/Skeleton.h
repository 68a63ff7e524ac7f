// A person's skeleton: sixteen bones from the hips out (torso, neck, head; upper and lower arms and
// hands; upper and lower legs and feet), each a joint placed on its parent at rest and turned there.
// A pose is the turn of every bone; a bone's frame in the figure's space (feet on the origin, facing
// -z, its right towards +x) follows from its parents'. Limbs run from their joint along their own -y,
// the torso, neck and head along +y.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace engine {

enum class Bone {
    Hips, Torso, Neck, Head,
    LeftUpperArm, LeftLowerArm, LeftHand, RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, RightUpperLeg, RightLowerLeg, RightFoot,
};
constexpr int boneCount = 16;

std::string_view boneName(Bone bone); // "hips", "torso", ..., "leftHand", "rightFoot"
Bone boneParent(Bone bone);           // the hips are their own parent
glm::vec3 boneRest(Bone bone);        // the joint's place on its parent's frame at rest
float boneLength(Bone bone);          // from the joint to the next one (to the sole for a foot)

constexpr float hipHeight = 0.95f; // of the hips' joint above the feet, standing

class SkeletonPose {
public:
    // Where the hips stand, in the figure's space: raised, lowered or shifted from their rest.
    glm::vec3 hips{0.0f, hipHeight, 0.0f};
    std::array<glm::quat, boneCount> turns; // each bone's turn on its parent's frame

    SkeletonPose();
    void turn(Bone bone, const glm::quat& by) { turns[std::size_t(bone)] = by * turns[std::size_t(bone)]; }
    // The bone's frame in the figure's space.
    glm::mat4 frame(Bone bone) const;
    glm::vec3 joint(Bone bone) const { return glm::vec3(frame(bone)[3]); }
    // Turns the bone so that its frame's axes in the figure's space are `rotation`'s.
    void setRotation(Bone bone, const glm::quat& rotation);
    // Bends an upper and lower limb so that the end of the lower one reaches `target` (as near as
    // its length allows), the middle joint (elbow or knee) towards `bendTowards`.
    void reach(Bone upper, const glm::vec3& target, const glm::vec3& bendTowards);
    std::array<glm::mat4, boneCount> frames() const; // every bone's, in Bone's order
};

} // namespace engine
