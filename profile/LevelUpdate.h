// The level display: its object has one child per level in level order (child 0 is level 1), and
// the child of the player's level, or of the next level, is switched on; the last child stands for
// its level and every one above it. Children are only ever switched on, so after a level rise the
// earlier level's child stays on too.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "profile/PlayFabLogin.h"

namespace profile {

class LevelUpdate : public engine::Behaviour {
public:
    engine::Ref<PlayFabLogin> PC; // the profile store, found at start
    bool NextLevel = false;       // clear: shows the current level; set: the next one

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;
    void update() override;

private:
    void showLevel();
};

} // namespace profile
