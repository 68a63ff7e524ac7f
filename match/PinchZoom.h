// Zooms the camera on its own object with a two-finger pinch on the open screen (fingers no control
// took): fingers moving together zoom out, spreading them zooms in, the field of view kept from 20
// to 90 degrees.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace match {

class PinchZoom : public engine::Behaviour {
public:
    float perspectiveZoomSpeed = 0.5f;  // degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.5f;        // orthographic size units per pixel of pinch
    engine::Ref<engine::Camera> camera; // the camera on the same object, taken at start

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;
};

} // namespace match
