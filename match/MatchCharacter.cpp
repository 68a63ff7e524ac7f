// The game's character fields and the corpse removal.
#include "match/MatchCharacter.h"

#include "match/RoomController.h"
#include "match/SpawnBots.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

// The death hook starts the routine by this text, so the name must stay the same in both places.
MatchCharacter::MatchCharacter() {
    registerRoutine("Destruir", [this] { return Destruir(); });
}

engine::Routine MatchCharacter::Destruir() {
    // The wait suspends only this routine; the object stays in the scene until it resumes.
    co_await engine::waitSeconds(corpseSeconds);
    engine().destroy(gameObject());
}

void MatchCharacter::describe(engine::Fields& fields) const {
    fields.add("SpawnPoint", SpawnPoint).add("RoomControler", RoomControler).add("AI_Inteligent", AI_Inteligent);
}

} // namespace match
