// Switches on one randomly chosen child of its object when the scene starts, so that the arena
// varies from match to match (which cover stands where).
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace match {

class AI_Random : public engine::Behaviour {
public:
    std::int32_t Componentes = 0; // authored; lowered by one at start, the child is drawn below it

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
};

} // namespace match
