// Filling the character package's hook registry with the match's steps.
#include "match/MatchHooks.h"

#include "match/BodyPartHooks.h"
#include "match/DeathHook.h"
#include "platform/character/CharacterHooks.h"

namespace match {

void installMatchHooks() {
    auto& hooks = engine::character::characterHooks();
    hooks.death = onCharacterDeath;
    hooks.bodyPartStart = onBodyPartStart;
    hooks.bodyPartHit = onBodyPartHit;
}

} // namespace match
