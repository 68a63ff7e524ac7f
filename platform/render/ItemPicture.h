// What an item's picture shows and from where: a weapon alone, seen from its side a little from
// above, its barrel or blade to the right; an outfit on a whole figure, and a worn item (hair,
// beard, helmet, accessory) on a head and shoulders, turned three quarters towards the eye. The
// item is framed to fill the picture. Sits beside the image that names the picture; the window
// draws the staged scene once into a kept picture of that name.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/ItemModel.h"

#include <optional>

namespace engine {

struct PictureStage {
    DrawList list;
    ViewSetup setup;
};

class ItemPicture : public Component {
public:
    Ref<ItemModel> model; // the item as a figure wears or carries it (the preview's model of it)
    glm::vec4 background{0.46f, 0.52f, 0.6f, 1.0f}; // behind the item

    // The scene for a picture `aspect` times as wide as it is tall; nothing while the model is gone.
    std::optional<PictureStage> stage(float aspect) const;

    void describe(Fields& fields) const override;
};

// How much of the picture the item fills: of its width, of its height (1 is edge to edge).
constexpr float pictureFill = 0.8f;
constexpr float headFill = 0.76f; // a head, with room about it for the shoulders and what it wears
constexpr float pictureFieldOfView = 24.0f; // degrees, top to bottom

} // namespace engine
