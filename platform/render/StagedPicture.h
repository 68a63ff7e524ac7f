// A kept picture of a place set up once: its shapes (and its sky, sun and haze) as a draw list,
// seen from an eye towards a point. Sits beside the image that names the picture; the window draws
// the stage once into a kept picture of that name, as it does an item's.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/ItemPicture.h"

namespace engine {

class StagedPicture : public Component {
public:
    DrawList list;
    glm::vec3 eye{0.0f, 20.0f, 20.0f};
    glm::vec3 lookAt{0.0f};
    float fieldOfView = 50.0f; // degrees, top to bottom
    glm::vec4 background{0.46f, 0.52f, 0.6f, 1.0f};

    // The scene for a picture `aspect` times as wide as it is tall.
    PictureStage stage(float aspect) const;
    void describe(Fields& fields) const override;
};

} // namespace engine
