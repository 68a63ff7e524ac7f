// A room card's line of what the room pays toward: the next rifle the player has not bought (the
// first after the equipped one) and how many of the room's kills its price still lacks, so that a
// dearer room shows itself the quicker way to the rifles after room 4's reach.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

#include <string>
#include <vector>

namespace match {

class RifleGoal : public engine::Behaviour {
public:
    struct Rifle {
        std::string name;
        int price = 0;
    };

    engine::Ref<profile::PlayFabLogin> PC; // the profile store, found at start
    engine::Ref<engine::Text> Label;       // the card's line
    int GoldGain = 0;                      // coins a kill of the card's room
    std::vector<Rifle> Rifles;             // the rifle shop's items in shop order

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;

private:
    std::string goal() const;
    int nextRifle() const;
};

} // namespace match
