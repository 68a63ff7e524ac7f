// The play scenes' templates and character parts: the weapon lists that every character carries,
// the bot of each room, and the floating damage text.
#pragma once

#include "platform/core/GameObject.h"

#include <string>

namespace engine {
class Engine;
}

namespace match {
struct BotParameters;
}

namespace scenes {

struct GameContent;

inline constexpr int playerSide = 0;
inline constexpr int botSide = 1;
// The player outlasts a few bots: in the beginner room an autoplayed match takes about two minutes
// and some ten kills, in the dearest room seconds (docs/match-balance.md).
inline constexpr float playerHealth = 500.0f;

// "Prefab/Bot<room number>".
std::string botTemplateName(int room);

// The hand and holster objects of every pistol, rifle and knife of the content, the game's
// StartingWeapons over them, and the slots' authored weapons (slot 0 pistol 0, 1 rifle 0, 2 and 3
// knife 0), all in shop order. player marks the player's character.
void addWeaponLists(engine::Engine& engine, engine::GameObject& character, const GameContent& content, bool player);

// The player's character "Player": its character, game fields and weapons, and its autoplay brain,
// switched off unless a headless run asks for it.
engine::GameObject& buildPlayerCharacter(engine::Engine& engine, const GameContent& content);

// Registers the room's bot template and the damage text template "Prefab/PoupupTextParent".
void registerBotTemplate(engine::Engine& engine, const GameContent& content, int room);
void registerDamageTextTemplate(engine::Engine& engine);

} // namespace scenes
