/*
 * Turns a look and a motion into coloured boxes and spheres at the end of a draw list. addFigure
 * poses the skeleton, moves the bones' frames into the world through one body matrix, then builds
 * torso, head and limbs on those frames, and last the weapons. The body's shapes go through a
 * Builder, which also notes the range of the list each part takes. Those ranges are indices from
 * the list's start, so they hold only while nothing before them is removed or reordered.
 */
#include "platform/render/Figure.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

const glm::vec3 xAxis{1.0f, 0.0f, 0.0f};
const glm::vec4 boots{0.16f, 0.13f, 0.11f, 1.0f};

glm::vec4 shade(const glm::vec4& colour, float by) { return colour * glm::vec4(by, by, by, 1.0f); }

// The shapes of one part, on its bone's frame, recorded as the part when records are asked for.
class Builder {
public:
    Builder(DrawList& list, std::vector<FigurePart>* parts) : list_(list), parts_(parts) {}

    // Parts can't nest: end closes the newest record, so a begin needs its end before the next
    // begin. The name is kept as a view, so its characters must outlive the records.
    void begin(std::string_view name, Bone bone, std::string_view weapon = {}) {
        if (parts_) parts_->push_back({name, bone, weapon, list_.meshes.size(), 0});
    }
    void end() {
        // Counts whatever reached the list since begin, even shapes added past this class: with
        // first at 12 and 15 shapes now, the count is 3.
        if (parts_) parts_->back().count = list_.meshes.size() - parts_->back().first;
    }
    void add(MeshShape shape, const glm::mat4& frame, const glm::vec3& centre, const glm::vec3& size,
             const glm::vec4& colour) {
        // The scale applies first and the translation after it, so the centre is in the bone's own
        // units and isn't stretched by the size.
        list_.meshes.push_back({shape, glm::scale(glm::translate(frame, centre), size), colour, true, true});
    }
    DrawList& list() { return list_; }

private:
    DrawList& list_;
    std::vector<FigurePart>* parts_;
};

// A limb's piece along its bone, a little longer than the bone so that a bent joint shows no gap.
void addLimb(Builder& build, const glm::mat4& frame, Bone bone, float thickness, const glm::vec4& colour,
             MeshShape shape = MeshShape::Box) {
    float length = boneLength(bone);
    build.begin(boneName(bone), bone);
    // The bone runs down its own -y, so the piece is centred half way along it. A 0.3 bone gets a
    // 0.35 piece, 0.025 over at each end.
    build.add(shape, frame, {0.0f, -length * 0.5f, 0.0f}, {thickness, length + 0.05f, thickness}, colour);
    build.end();
}

void addTorso(Builder& build, const std::array<glm::mat4, boneCount>& bones, const FigureLook& look, float breath,
              FigureDetail detail) {
    const glm::mat4& hips = bones[std::size_t(Bone::Hips)];
    build.begin(boneName(Bone::Hips), Bone::Hips);
    build.add(MeshShape::Box, hips, {0.0f, -0.01f, 0.0f}, {0.33f, 0.17f, 0.21f}, look.trousers);
    // A hundredth wider and deeper than the hips, so that the strip shows outside their faces
    // instead of vanishing inside them.
    if (detail == FigureDetail::Near)
        build.add(MeshShape::Box, hips, {0.0f, 0.07f, 0.0f}, {0.34f, 0.045f, 0.22f}, shade(look.trousers, 0.6f));
    build.end();
    const glm::mat4& torso = bones[std::size_t(Bone::Torso)];
    build.begin(boneName(Bone::Torso), Bone::Torso);
    if (detail == FigureDetail::Far) {
        build.add(MeshShape::Box, torso, {0.0f, 0.22f, 0.0f}, {0.38f, 0.46f, 0.22f}, look.outfit);
    } else {
        build.add(MeshShape::Box, torso, {0.0f, 0.1f, 0.0f}, {0.31f, 0.22f, 0.19f}, look.outfit);
        // Overlaps the box below between 0.19 and 0.21, so no gap opens at the waist. Breath moves
        // the depth more than the width: at 1 the depth grows from 0.24 to 0.2472, at -1 it
        // shrinks to 0.2328.
        build.add(MeshShape::Box, torso, {0.0f, 0.31f, 0.0f}, {0.4f * (1.0f + 0.012f * breath), 0.24f, 0.24f * (1.0f + 0.03f * breath)},
                  look.outfit);
    }
    build.add(MeshShape::Box, torso, {-0.19f, 0.42f, 0.0f}, {0.12f, 0.07f, 0.21f}, look.band);
    build.add(MeshShape::Box, torso, {0.19f, 0.42f, 0.0f}, {0.12f, 0.07f, 0.21f}, look.band);
    build.end();
}

void addPiece(Builder& build, std::string_view name, const glm::mat4& head, const std::optional<FigurePiece>& piece,
              const glm::vec3& centre, const glm::vec3& size) {
    // Leaving before begin keeps an absent piece from recording an empty part.
    if (!piece) return;
    build.begin(name, Bone::Head);
    build.add(piece->shape, head, centre, size, piece->colour);
    build.end();
}

void addHead(Builder& build, const std::array<glm::mat4, boneCount>& bones, const FigureLook& look, FigureDetail detail) {
    const glm::mat4& head = bones[std::size_t(Bone::Head)];
    if (detail == FigureDetail::Near) {
        build.begin(boneName(Bone::Neck), Bone::Neck);
        build.add(MeshShape::Box, bones[std::size_t(Bone::Neck)], {0.0f, 0.05f, 0.0f}, {0.09f, 0.12f, 0.09f}, look.skin);
        build.end();
    }
    build.begin(boneName(Bone::Head), Bone::Head);
    if (detail == FigureDetail::Far) {
        build.add(MeshShape::Box, head, {0.0f, 0.1f, 0.0f}, {0.2f, 0.25f, 0.22f}, look.skin);
        build.end();
        // The head's record is closed by now, so the helmet gets its own. It keeps its colour but
        // becomes a box whatever its shape.
        if (look.helmet) addPiece(build, "helmet", head, FigurePiece{MeshShape::Box, look.helmet->colour}, {0.0f, 0.2f, 0.0f}, {0.24f, 0.1f, 0.26f});
        return;
    }
    build.add(MeshShape::Sphere, head, {0.0f, 0.1f, 0.0f}, {0.23f, 0.27f, 0.25f}, look.skin);
    // The figure faces -z, so this sits on the front of the face, reaching 0.145 where the sphere
    // ends at 0.125.
    build.add(MeshShape::Box, head, {0.0f, 0.085f, -0.125f}, {0.035f, 0.05f, 0.04f}, shade(look.skin, 0.9f));
    build.end();
    addPiece(build, "helmet", head, look.helmet, {0.0f, 0.19f, 0.0f}, {0.3f, 0.17f, 0.3f});
    addPiece(build, "hair", head, look.hair, {0.0f, 0.17f, 0.015f}, {0.26f, 0.13f, 0.27f});
    addPiece(build, "beard", head, look.beard, {0.0f, 0.0f, -0.1f}, {0.17f, 0.1f, 0.09f});
    addPiece(build, "accessory", head, look.accessory, {0.0f, 0.12f, -0.125f}, {0.22f, 0.05f, 0.05f});
}

void addLimbs(Builder& build, const std::array<glm::mat4, boneCount>& bones, const FigureLook& look, FigureDetail detail) {
    auto frame = [&](Bone bone) -> const glm::mat4& { return bones[std::size_t(bone)]; };
    for (Bone upper : {Bone::LeftUpperArm, Bone::RightUpperArm}) {
        // Counts on Bone listing a limb as upper, lower, then hand or foot; another order would
        // put the pieces on the wrong bones.
        Bone lower = Bone(int(upper) + 1), hand = Bone(int(upper) + 2);
        addLimb(build, frame(upper), upper, 0.11f, look.outfit);
        addLimb(build, frame(lower), lower, 0.095f, look.outfit);
        if (detail == FigureDetail::Far) continue;
        build.begin(boneName(hand), hand);
        build.add(MeshShape::Box, frame(hand), {0.0f, -0.045f, 0.0f}, {0.075f, 0.1f, 0.05f}, look.skin);
        build.end();
    }
    for (Bone upper : {Bone::LeftUpperLeg, Bone::RightUpperLeg}) {
        Bone lower = Bone(int(upper) + 1), foot = Bone(int(upper) + 2);
        addLimb(build, frame(upper), upper, 0.16f, look.trousers);
        addLimb(build, frame(lower), lower, 0.13f, look.trousers);
        if (detail == FigureDetail::Far) continue;
        build.begin(boneName(foot), foot);
        // Set forward of the ankle: along z it runs from 0.065 behind to 0.185 ahead.
        build.add(MeshShape::Box, frame(foot), {0.0f, -0.035f, -0.06f}, {0.11f, 0.075f, 0.25f}, boots);
        build.end();
    }
}

// Each carried weapon in its place, flat against the body.
glm::mat4 carriedAt(const std::array<glm::mat4, boneCount>& bones, WeaponShape shape, Bone& on) {
    // Besides the frame, this hands back through its last argument the bone it used, which the
    // caller records.
    switch (shape) {
    case WeaponShape::Rifle: { // across the back, the barrel over the left shoulder
        on = Bone::Torso;
        glm::mat4 at = glm::translate(bones[std::size_t(on)], {0.1f, 0.1f, 0.16f});
        at = glm::rotate(at, glm::radians(-55.0f), glm::vec3(0, 0, 1));
        // The turns reach the weapon last to first: 90 degrees about y swings the barrel from -z
        // to the left, then -55 about z raises it towards the shoulder.
        return glm::rotate(at, glm::radians(90.0f), glm::vec3(0, 1, 0));
    }
    case WeaponShape::Pistol: // on the outside of the right thigh, the muzzle down
        on = Bone::RightUpperLeg;
        return glm::rotate(glm::translate(bones[std::size_t(on)], {0.1f, -0.1f, 0.0f}), glm::radians(-90.0f), xAxis);
    case WeaponShape::Knife: // on the left hip, the point down
        on = Bone::Hips;
        return glm::rotate(glm::translate(bones[std::size_t(on)], {-0.185f, -0.03f, 0.02f}), glm::radians(-100.0f), xAxis);
    }
    // Reached only by a value outside the three shapes; the bone then stays as the caller set it.
    return bones[0];
}

} // namespace

glm::vec3 addFigure(DrawList& list, const glm::mat4& root, const FigureLook& look, const FigureMotion& motion,
                    FigureDetail detail, std::vector<FigurePart>* parts) {
    const FigureWeapon* held = look.held ? &*look.held : nullptr;
    FigurePose pose = poseFigure(motion, held);
    // Falling: the body tips backwards about a line just above the feet.
    glm::mat4 body = glm::translate(root, {0.0f, 0.12f, 0.0f});
    body = glm::rotate(body, glm::radians(-88.0f * motion.fallen), xAxis);
    body = glm::translate(body, {0.0f, -0.12f, 0.0f});
    std::array<glm::mat4, boneCount> bones = pose.skeleton.frames();
    // The held weapon takes the same body matrix below, so that it stays in the hand while the
    // figure falls.
    for (glm::mat4& bone : bones) bone = body * bone;

    Builder build(list, parts);
    addTorso(build, bones, look, pose.breath, detail);
    addHead(build, bones, look, detail);
    addLimbs(build, bones, look, detail);
    // The root's translation column, where the feet stand.
    glm::vec3 muzzle(root[3]);
    if (held) {
        glm::mat4 grip = body * pose.held;
        WeaponGrips grips = weaponGrips(*held);
        build.begin("held", Bone::RightHand, weaponShapeName(held->shape));
        // These write to the list past the Builder, but it is the same list, so end still counts
        // their shapes.
        if (detail == FigureDetail::Near) addWeapon(list, grip, *held);
        else addWeaponOutline(list, grip, *held);
        build.end();
        muzzle = glm::vec3(grip * glm::vec4(grips.muzzle, 1.0f));
    }
    // The muzzle is known by now, so a far figure answers the same point as a near one.
    if (detail == FigureDetail::Far) return muzzle;
    // The place follows the weapon's own shape, not its index in the array, so two of one shape
    // would lie on top of each other.
    for (const auto& carried : look.carried) {
        if (!carried) continue;
        Bone on = Bone::Torso;
        glm::mat4 at = carriedAt(bones, carried->shape, on);
        build.begin("carried", on, weaponShapeName(carried->shape));
        addWeaponOutline(list, at, *carried);
        build.end();
    }
    return muzzle;
}

} // namespace engine
