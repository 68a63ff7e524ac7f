// One room of the match controller's list: the room's definition and its group of bot spawners.
// The controller keeps one per room, indexed by room number.
#pragma once

#include "match/RoomDef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace match {

struct RoomList {
    RoomDef room;
    engine::Ref<engine::GameObject> BotSpawn; // the room's bot spawners, switched active when the match starts
};

} // namespace match
