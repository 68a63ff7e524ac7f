#include "platform/render/ItemPicture.h"

#include "platform/core/Fields.h"
#include "platform/render/Figure.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool worn(ItemSlot slot) { return slot != ItemSlot::Pistol && slot != ItemSlot::Rifle && slot != ItemSlot::Knife; }

// Where the eye looks from, towards the item: the weapon from its right side (its barrel, along
// -z, points right on the picture), the figure from in front and to its left.
glm::vec3 towardsEye(ItemSlot slot) {
    if (!worn(slot)) return glm::normalize(glm::vec3(1.0f, 0.32f, -0.3f));
    return glm::normalize(glm::vec3(-0.55f, 0.22f, -1.0f));
}

// A blade is raised towards the picture's top right, so that its thin length fills more of it, and
// rolled to turn its flat up into the light.
glm::mat4 weaponTurn(WeaponShape shape) {
    if (shape != WeaponShape::Knife) return glm::mat4(1.0f);
    glm::mat4 raised = glm::rotate(glm::mat4(1.0f), glm::radians(28.0f), glm::vec3(1, 0, 0));
    return glm::rotate(raised, glm::radians(40.0f), glm::vec3(0, 0, 1));
}

// The figure without anything of its own on: the preview's plain look, its shoulders a shade darker.
FigureLook plainLook(const ItemModel& model) {
    FigureLook look;
    model.dress(look);
    look.band = look.outfit * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    return look;
}

// The shapes that are framed: all of a weapon; of an outfit's figure, what lies above the hips;
// of a worn item's figure, the head and neck. What is not framed may still show at the edges.
bool framed(const ItemModel& model, const MeshDraw& mesh) {
    if (!worn(model.look().slot)) return true;
    return mesh.model[3].y > (model.look().slot == ItemSlot::Outfit ? 0.8f : 1.47f);
}

// Looks along `towards` at the framed shapes' corners, from as near as keeps them all within the
// field of view (both ways) with a margin; the middle of what is framed in the picture's middle.
ViewSetup frame(const std::vector<glm::vec3>& corners, const glm::vec3& towards, float aspect, float fill) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) low = glm::min(low, corner), high = glm::max(high, corner);
    glm::vec3 centre = (low + high) * 0.5f;
    glm::mat4 turn = glm::lookAt(centre + towards, centre, glm::vec3(0, 1, 0)); // the eye's axes
    glm::vec2 middleLow(std::numeric_limits<float>::max()), middleHigh(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : corners) {
        glm::vec2 across(turn * glm::vec4(corner, 1.0f));
        middleLow = glm::min(middleLow, across), middleHigh = glm::max(middleHigh, across);
    }
    glm::vec3 right(glm::inverse(turn)[0]), up(glm::inverse(turn)[1]);
    glm::vec2 shift = (middleLow + middleHigh) * 0.5f;
    centre += right * shift.x + up * shift.y;
    float tanY = std::tan(glm::radians(pictureFieldOfView) * 0.5f) * fill;
    float tanX = tanY * aspect;
    float distance = 0.0f;
    glm::mat4 around = glm::lookAt(centre + towards, centre, glm::vec3(0, 1, 0));
    for (const glm::vec3& corner : corners) {
        glm::vec3 at(around * glm::vec4(corner, 1.0f));
        float depth = 1.0f + at.z; // how far in front of the middle the corner stands
        distance = std::max({distance, std::abs(at.x) / tanX + depth, std::abs(at.y) / tanY + depth});
    }
    glm::vec3 eye = centre + towards * distance;
    float reach = glm::length(high - low);
    return {glm::lookAt(eye, centre, glm::vec3(0, 1, 0)),
            glm::perspective(glm::radians(pictureFieldOfView), aspect, std::max(0.01f, distance - reach),
                             distance + reach),
            eye};
}

} // namespace

std::optional<PictureStage> ItemPicture::stage(float aspect) const {
    const ItemModel* item = model.get();
    if (!item || aspect <= 0.0f) return std::nullopt;
    PictureStage stage;
    if (auto weapon = item->weapon()) addWeapon(stage.list, weaponTurn(weapon->shape), *weapon);
    else addFigure(stage.list, glm::mat4(1.0f), plainLook(*item), {});
    std::vector<glm::vec3> corners;
    for (const MeshDraw& mesh : stage.list.meshes)
        if (framed(*item, mesh))
            for (int c = 0; c < 8; ++c)
                corners.emplace_back(mesh.model * glm::vec4((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                                            (c & 4) ? 0.5f : -0.5f, 1.0f));
    const ItemSlot slot = item->look().slot;
    bool head = worn(slot) && slot != ItemSlot::Outfit;
    stage.setup = frame(corners, towardsEye(slot), aspect, head ? headFill : pictureFill);
    return stage;
}

void ItemPicture::describe(Fields& fields) const {
    fields.add("model", model).add("background", nlohmann::json::array({background.r, background.g, background.b, background.a}));
}

} // namespace engine
