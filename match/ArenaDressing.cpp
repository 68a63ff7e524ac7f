/*
 * Puts the stored room's look on the arena once, at start, and from then on only draws what start
 * worked out. The chosen entry of looks feeds the atmosphere, the boxes' surfaces and dressed_,
 * which gets one group of pieces for each cover box and a last one for the arena itself. Drawing
 * takes the pieces from dressed_ unchanged but reads each parent's transform and active state
 * afresh, so props move and hide with the object they stand on.
 */
#include "match/ArenaDressing.h"

#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Atmosphere.h"
#include "profile/ProfileKeys.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <string>

namespace match {

namespace character = engine::character;

void ArenaDressing::start() {
    const RoomLook* look = lookOfStoredRoom();
    if (!look) return;
    if (auto* atmosphere = gameObject().getComponent<engine::Atmosphere>()) atmosphere->look = look->world;
    dressBoxes(*look);
    dressed_.push_back({gameObject(), placeAround(halfWidth, halfDepth, *look)});
}

// The room stored under "ROOM"; a room the list does not reach keeps the first look, as the match
// controller plays room 0 for it.
const RoomLook* ArenaDressing::lookOfStoredRoom() {
    if (looks.empty()) return nullptr;
    auto& settings = engine().settings();
    int number = settings.hasKey(profile::keys::ROOM) ? settings.getInt(profile::keys::ROOM) : 0;
    // The sign is tested first, so a negative number never reaches the unsigned comparison. With
    // five looks, both -1 and 5 become 0, and dressedRoom then records 0, not the stored number.
    if (number < 0 || std::size_t(number) >= looks.size()) number = 0;
    dressedRoom = number;
    return &looks[std::size_t(number)];
}

// Every box under the arena, the inactive cover variants too, so whichever is switched on is dressed.
void ArenaDressing::dressBoxes(const RoomLook& look) {
    int coverIndex = 0;
    for (character::StaticBox* box : gameObject().getComponentsInChildren<character::StaticBox>(true)) {
        switch (box->kind) {
        case character::BoxKind::Floor: box->surface = look.ground; break;
        case character::BoxKind::Wall: box->surface = look.walls; break;
        case character::BoxKind::Cover:
            // This call and coverPieces must get the same index, so that a harbor box and its
            // frame share a colour; the index moves on only after both.
            box->surface = coverSurfaceOf(look, coverIndex);
            dressed_.push_back({box->gameObject(), coverPieces(box->halfExtents, look, coverIndex++)});
            break;
        }
    }
}

void ArenaDressing::drawInWorld(engine::WorldFrame& frame) const {
    for (const Dressed& each : dressed_) {
        // Hidden cover variants have pieces too; this test keeps those undrawn until their box is
        // switched on.
        const engine::GameObject* on = each.on.get();
        if (!on || !on->activeInHierarchy()) continue;
        glm::mat4 parent = engine::worldMatrix(*on);
        std::string path = frame.listsWhatIsDrawn ? frame.pathOf(*on) : std::string();
        for (const PropPiece& piece : each.pieces) {
            glm::mat4 model = glm::translate(parent, piece.at) * glm::mat4_cast(piece.turn());
            // The index the next mesh will have, taken before the push so that screenRectOf can
            // find it.
            std::size_t first = frame.list.meshes.size();
            frame.list.meshes.push_back({piece.shape, glm::scale(model, piece.size), piece.colour, true, false,
                                         piece.pattern, piece.scale});
            if (!frame.listsWhatIsDrawn) continue;
            if (auto rect = frame.screenRectOf(first))
                frame.drawn.add({"prop", path, piece.prop, rect->x0, rect->y0, rect->x1, rect->y1});
        }
    }
}

void ArenaDressing::describe(engine::Fields& fields) const {
    fields.add("halfWidth", halfWidth).add("halfDepth", halfDepth).add("dressedRoom", dressedRoom);
    nlohmann::json kits = nlohmann::json::array();
    for (const RoomLook& look : looks) kits.push_back(std::string(propKitName(look.props)));
    fields.add("looks", std::move(kits));
    std::map<std::string, int> pieces; // by prop, on shown and hidden cover alike
    for (const Dressed& each : dressed_)
        for (const PropPiece& piece : each.pieces) ++pieces[piece.prop];
    fields.add("props", nlohmann::json(pieces));
}

} // namespace match
