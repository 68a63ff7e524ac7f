// This match's kills and coins on the HUD, as the match controller counts them.
#pragma once

#include "match/RoomController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace match {

class MatchTally : public engine::Behaviour {
public:
    engine::Ref<RoomController> Controller;
    engine::Ref<engine::Text> KillsText;
    engine::Ref<engine::Text> CoinsText;

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace match
