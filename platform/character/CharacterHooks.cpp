/*
 * Holds one hook set, made on first use; resetting empties it in place.
 */
#include "platform/character/CharacterHooks.h"

namespace engine::character {

CharacterHooks& characterHooks() {
    static CharacterHooks hooks;
    return hooks;
}

void resetCharacterHooks() { characterHooks() = CharacterHooks{}; }

} // namespace engine::character
