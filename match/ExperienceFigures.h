// The summary's experience in figures, as the match controller's bar shows it: the experience the
// animated bar stands at over what the level takes to leave ("350 / 1000"), and the level reached
// ("Level 3"), which the level-up dialog shows. Both follow the controller every frame.
#pragma once

#include "match/RoomController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace match {

class ExperienceFigures : public engine::Behaviour {
public:
    engine::Ref<RoomController> Controller;
    engine::Ref<engine::Text> BarText;   // "350 / 1000"
    engine::Ref<engine::Text> LevelText; // "Level 3"

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace match
