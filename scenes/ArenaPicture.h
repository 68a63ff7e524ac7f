// The picture of a room's arena that its card in the room menu shows: the arena of its play scene
// in the room's look, its first cover, its props and the place around, seen from above its south
// wall, drawn once and kept under "room/<number>".
#pragma once

#include "match/RoomDef.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace scenes {

std::string arenaPictureName(int room); // "room/2"

// Puts the picture's image and its staged arena on `object`.
void addArenaPicture(engine::GameObject& object, int room, const match::RoomDef& definition);
// The same arena kept under another name (a picture of another shape: each name is drawn once).
void addArenaPicture(engine::GameObject& object, const std::string& name, const match::RoomDef& definition);

} // namespace scenes
