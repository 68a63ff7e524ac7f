// The menu's room part: the room list with one button per room of rooms.toml, the buttons that open
// and close it, the not-enough-coins panel and the room loading screen. Paths: docs/menu-scene.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

struct GameContent;

void buildRoomMenu(engine::Engine& engine, engine::GameObject& canvas, const GameContent& content);

} // namespace scenes
