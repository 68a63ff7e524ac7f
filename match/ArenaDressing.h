// Dresses the play scene's arena as the room being played: at start it reads the room under "ROOM",
// hands its sky, sun and haze to the Atmosphere on its own object, gives every floor, wall and cover box its
// surface, and builds the room's props: pieces on each cover box (a crate's frame, a container's
// posts, a pipe, a capstone) and the place around the walls (shelves, cranes, tanks, towers ...).
// Props are drawn only; nothing of the match touches them.
#pragma once

#include "match/RoomLook.h"
#include "platform/core/Behaviour.h"

#include <vector>

namespace match {

class ArenaDressing : public engine::Behaviour {
public:
    std::vector<RoomLook> looks; // by room number; a room past the list keeps the first look
    float halfWidth = 20.0f;     // the arena's inside, metres along x
    float halfDepth = 20.0f;     // and along z
    int dressedRoom = -1;        // the room whose look it put on, once started

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    const RoomLook* lookOfStoredRoom();
    void dressBoxes(const RoomLook& look);
    void buildSurroundings(const RoomLook& look);
};

} // namespace match
