// The loading screen's spinner: turns its own object about its local z axis at a constant rate,
// in degrees per second of frame time, so the rate does not depend on the frame rate.
#pragma once

#include "platform/core/Behaviour.h"

namespace loading {

class RotateBar : public engine::Behaviour {
public:
    float speed = 3.0f; // degrees per second

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace loading
