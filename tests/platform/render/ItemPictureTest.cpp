// An item's picture shows the item whole and large: a weapon's shapes fill most of the picture's
// width, a worn item sits inside the picture on a head seen from in front, and a picture whose
// item is gone stages nothing.
#include "platform/core/Engine.h"
#include "platform/render/ItemPicture.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using namespace engine;

struct Extent {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    bool behind = false;
    bool inside() const { return !behind && low.x >= -1.0f && low.y >= -1.0f && high.x <= 1.0f && high.y <= 1.0f; }
    glm::vec2 size() const { return high - low; } // of the picture's 2 x 2
};

// Where the shapes (of that colour, when one is given) lie in the picture (clip space, -1 to 1 both ways).
Extent extentOf(const PictureStage& stage, std::optional<glm::vec4> colour) {
    Extent extent;
    glm::mat4 clip = stage.setup.projection * stage.setup.view;
    for (const MeshDraw& mesh : stage.list.meshes) {
        if (colour && mesh.colour != *colour) continue;
        for (int c = 0; c < 8; ++c) {
            glm::vec4 at = clip * mesh.model *
                           glm::vec4((c & 1) ? 0.45f : -0.45f, (c & 2) ? 0.45f : -0.45f, (c & 4) ? 0.45f : -0.45f, 1);
            if (at.w <= 0.0f) {
                extent.behind = true;
                continue;
            }
            glm::vec2 point = glm::vec2(at) / at.w;
            extent.low = glm::min(extent.low, point);
            extent.high = glm::max(extent.high, point);
        }
    }
    return extent;
}

TEST(ItemPicture, ShowsEachKindOfItemWholeAndLargeFacingTheEye) {
    Engine e(testing_support::scenesOf({[](Engine&) {}}));
    e.step();
    struct Case {
        ItemSlot slot;
        std::optional<MeshShape> mesh;
        float least; // of the picture's width or height the item's shapes take, at least
    };
    const Case cases[] = {
        {ItemSlot::Knife, {}, 0.65f},  {ItemSlot::Pistol, {}, 0.65f},
        {ItemSlot::Rifle, {}, 0.65f},  {ItemSlot::Outfit, {}, 0.5f},
        {ItemSlot::Helmet, MeshShape::Box, 0.3f}, {ItemSlot::Hair, MeshShape::Sphere, 0.3f},
        {ItemSlot::Beard, MeshShape::Box, 0.15f}, {ItemSlot::Accessory, MeshShape::Box, 0.2f},
    };
    const glm::vec4 colour{0.9f, 0.1f, 0.3f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slot));
        GameObject& item = e.createObject("Item");
        auto& model = item.addComponent<ItemModel>();
        ItemLook look;
        look.slot = c.slot;
        look.mesh = c.mesh;
        look.colour = colour;
        model.setLook(std::make_shared<const ItemLook>(look));
        auto& picture = e.createObject("Picture").addComponent<ItemPicture>();
        picture.model = model;
        auto stage = picture.stage(1.5f);
        ASSERT_TRUE(stage);
        bool weapon = c.slot == ItemSlot::Knife || c.slot == ItemSlot::Pistol || c.slot == ItemSlot::Rifle;
        Extent extent = extentOf(*stage, weapon ? std::nullopt : std::optional(colour)); // a figure: its item's shapes
        EXPECT_TRUE(extent.inside()) << extent.low.x << " " << extent.low.y << " " << extent.high.x << " "
                                     << extent.high.y;
        EXPECT_GE(std::max(extent.size().x, extent.size().y), 2.0f * c.least);
        glm::vec3 seenFrom = stage->setup.eye; // the item stands at the origin
        if (weapon) EXPECT_GT(std::abs(seenFrom.x), std::abs(seenFrom.z)) << "a weapon is seen from its side";
        else EXPECT_LT(seenFrom.z, 0.0f) << "a figure is seen from in front (it faces -z)";
    }
}

TEST(ItemPicture, StagesNothingOnceItsItemIsGone) {
    Engine e(testing_support::scenesOf({[](Engine&) {}}));
    e.step();
    auto& picture = e.createObject("Picture").addComponent<ItemPicture>();
    EXPECT_FALSE(picture.stage(1.5f));
    GameObject& item = e.createObject("Item");
    picture.model = item.addComponent<ItemModel>();
    EXPECT_TRUE(picture.stage(1.5f));
    e.destroy(item);
    e.step();
    EXPECT_FALSE(picture.stage(1.5f));
}

} // namespace
