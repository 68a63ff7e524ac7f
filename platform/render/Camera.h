// A camera: perspective (field of view) or orthographic (size), and the projection of world
// points onto the screen, in pixels from the bottom-left corner. The camera looks along its local
// +z with its local +y up; in this right-handed world the screen's right is its local -x side, so
// a camera turned with a character's yaw sees the character's right on the right.
#pragma once

#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera : public Component {
public:
    // The name of the camera the world is drawn through; else the first camera of the loaded scene.
    static constexpr char mainName[] = "MainCamera";
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float zoom = 1.0f;             // the share of fieldOfView the view shows: an aim narrows it, a pinch sets fieldOfView
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec2 screenSize{1920.0f, 1080.0f};

    // The vertical angle the view shows, in degrees: fieldOfView narrowed by the zoom.
    float viewAngle() const { return fieldOfView * zoom; }

    // x and y in pixels, z the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const { return screenProjection()(world); }

    // The same projection with the camera's place worked out once, for the many points of a frame
    // (the corners of every drawn part): one inverse of the camera's matrix, not one a point.
    struct ScreenProjection {
        glm::mat4 worldToCamera{1.0f};
        bool orthographic = false;
        float orthographicSize = 5.0f;
        float tanHalfAngle = 1.0f; // of the vertical angle the view shows
        glm::vec2 screenSize{1.0f};
        glm::vec3 operator()(const glm::vec3& world) const;
    };
    ScreenProjection screenProjection() const;

    // The same projection as matrices for a drawing pass: world to eye space (looking along -z),
    // and eye space to clip space for a view of this aspect (width over height).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    void describe(Fields& fields) const override;
};

} // namespace engine
