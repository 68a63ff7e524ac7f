#include "match/ArenaDressing.h"

#include "match/ArenaProps.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Atmosphere.h"
#include "profile/ProfileKeys.h"

#include <string>

namespace match {

namespace character = engine::character;

void ArenaDressing::start() {
    const RoomLook* look = lookOfStoredRoom();
    if (!look) return;
    if (auto* atmosphere = gameObject().getComponent<engine::Atmosphere>()) atmosphere->look = look->world;
    dressBoxes(*look);
    buildSurroundings(*look);
}

// The room stored under "ROOM"; a room the list does not reach keeps the first look, as the match
// controller plays room 0 for it.
const RoomLook* ArenaDressing::lookOfStoredRoom() {
    if (looks.empty()) return nullptr;
    auto& settings = engine().settings();
    int number = settings.hasKey(profile::keys::ROOM) ? settings.getInt(profile::keys::ROOM) : 0;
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
            box->surface = coverSurfaceOf(look, coverIndex);
            buildPieces(engine(), box->gameObject(), coverPieces(box->halfExtents, look, coverIndex++));
            break;
        }
    }
}

void ArenaDressing::buildSurroundings(const RoomLook& look) {
    engine::GameObject& place = engine().createObject("Surroundings", &gameObject());
    buildPieces(engine(), place, placeAround(halfWidth, halfDepth, look));
}

void ArenaDressing::describe(engine::Fields& fields) const {
    fields.add("halfWidth", halfWidth).add("halfDepth", halfDepth).add("dressedRoom", dressedRoom);
    nlohmann::json kits = nlohmann::json::array();
    for (const RoomLook& look : looks) kits.push_back(std::string(propKitName(look.props)));
    fields.add("looks", std::move(kits));
}

} // namespace match
