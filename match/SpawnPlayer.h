// Puts the player's character at one of its starting points when the play scene starts.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace match {

class SpawnPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;                  // the player's character
    std::vector<engine::Ref<engine::GameObject>> SpawnPoint; // the possible starting points

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

// Moves object so that its world position becomes position (its rotation is left as it is).
void placeAt(engine::GameObject& object, const glm::vec3& position);

} // namespace match
