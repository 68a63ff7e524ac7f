// A camera: perspective (field of view) or orthographic (size), and the projection of world
// points onto the screen, in pixels from the bottom-left corner.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec2 screenSize{1920.0f, 1080.0f};

    // x and y in pixels, z the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    void describe(Fields& fields) const override;
};

} // namespace engine
