// The ears of the player: placed sounds are heard from this object's head, left and right as it
// faces. On a root object (its transform is the world's).
#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    float earHeight = 1.5f; // above the object's position

protected:
    void onEnable() override { update(); }
    void update() override;
    void onDisable() override;
};

} // namespace engine
