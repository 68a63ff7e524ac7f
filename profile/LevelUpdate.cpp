// The level display.
#include "profile/LevelUpdate.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>
#include <cstdint>

namespace profile {

void LevelUpdate::describe(engine::Fields& fields) const { fields.add("PC", PC).add("NextLevel", NextLevel); }

void LevelUpdate::start() {
    PC = PlayFabLogin::find(engine());
    if (!PC) engine().reportError("LevelUpdate: no active \"PlayFabLoginController\" with the profile store");
    showLevel();
}

void LevelUpdate::update() { showLevel(); }

// A level above the last child shows the last child; level 0 switches nothing.
void LevelUpdate::showLevel() {
    if (!PC || gameObject().childCount() == 0) return;
    std::int64_t index = std::int64_t(PC->Level) - (NextLevel ? 0 : 1);
    if (index < 0) return;
    index = std::min(index, std::int64_t(gameObject().childCount()) - 1);
    gameObject().child(std::size_t(index))->setActive(true);
}

} // namespace profile
