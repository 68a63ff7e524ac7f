// Dresses the play scene's arena as the room being played: at start it reads the room under "ROOM",
// hands its sky, sun and haze to the Atmosphere on its own object, gives every floor, wall and cover
// box its surface, and works out the room's props: pieces on each cover box (a crate's frame, a
// container's posts, a pipe, a capstone) and the place around the walls (shelves, cranes, tanks,
// towers ...). The props are only drawn, by this component, where a view is drawn: a headless match
// holds nothing of them but their list, and nothing of the match touches them.
#pragma once

#include "match/ArenaProps.h"
#include "match/RoomLook.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldDrawable.h"

#include <vector>

namespace match {

class ArenaDressing : public engine::Behaviour, public engine::WorldDrawable {
public:
    std::vector<RoomLook> looks; // by room number; a room past the list keeps the first look
    float halfWidth = 20.0f;     // the arena's inside, metres along x
    float halfDepth = 20.0f;     // and along z
    int dressedRoom = -1;        // the room whose look it put on, once started

    void drawInWorld(engine::WorldFrame& frame) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    // Pieces standing on one object (a cover box, or the arena itself), drawn while it is shown.
    struct Dressed {
        engine::Ref<engine::GameObject> on;
        std::vector<PropPiece> pieces;
    };

    const RoomLook* lookOfStoredRoom();
    void dressBoxes(const RoomLook& look);

    std::vector<Dressed> dressed_;
};

} // namespace match
