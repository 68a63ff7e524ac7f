// What a room is: its rewards, its fee, its play scene and its bots, as designers write it in
// content/rooms.toml. The content loader reads each room into one; the room menu's buttons and the
// match controller's list of rooms both read the same definition.
#pragma once

#include "match/RoomLook.h"

#include <string>

namespace match {

// What the bots of a room are like; fees buy harder bots and better rewards.
struct BotParameters {
    // A match's cost grows with its bots; a room holds at most this many.
    static constexpr int mostCount = 1024;
    // Every room's spawners are built with its play scene, whichever room is played: all rooms
    // together hold at most this many.
    static constexpr int mostInAllRooms = 4096;
    int count = 0;             // bot spawners of the room, each keeping one bot in play
    float health = 0.0f;       // health points of each bot
    float aimError = 0.0f;     // degrees a bot's aim strays from its target at most
    float reactionTime = 0.0f; // seconds a bot takes to fire on a target it has just seen
    float aggression = 0.0f;   // 0 cautious (fights from cover) .. 1 bold (fights in the open, presses)
    float fireInterval = 0.0f; // least seconds between two of a bot's shots; its weapon's own when longer
    // The bots' weapon lists hold every weapon in shop order in every room: no room chooses them.
};

struct RoomDef {
    static constexpr int mostRooms = 100; // the room menu's cards, and each room's spawners in its play scene
    std::string RoomName; // read by no operation
    int XPRate = 0;       // a kill pays 50 x XPRate / level experience, at least 1
    int GoldGain = 0;     // coins per bot the player kills
    int Dificult = 0;     // difficulty grade shown to the player
    int GoldWaste = 0;    // entry fee in coins, charged by the room button and by play-again
    int scene = 0;        // build index of the room's play scene
    BotParameters bots;
    std::string music; // the name of the room's music track
    RoomLook look; // how its arena is drawn
    int line = 0; // where the room is written in its file
};

} // namespace match
