// The record of one room: its rewards, its fee and its group of bot spawners. The match controller
// keeps one per room, indexed by room number; the room menu's buttons carry the same fee.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace match {

struct RoomList {
    std::string RoomName;                     // read by no operation
    int XPRate = 0;                           // a kill pays 50 x XPRate / level experience, at least 1
    int GoldGain = 0;                         // coins for each bot the player kills
    int Dificult = 0;                         // difficulty grade; read by no operation
    int GoldWaste = 0;                        // entry fee; shown at the end and charged again by play-again
    engine::Ref<engine::GameObject> BotSpawn; // the room's bot spawners, switched active when the match starts
};

} // namespace match
