// The menu's shop part: the eight shop lists with one item node per item of content/items.toml,
// their open and close buttons, the helmet list's controller, the not-enough-coins panel, the
// character preview whose appliers show the equipped items, and the click sound.
// Object paths: docs/menu-scene.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

struct GameContent;

// Under canvas: "Shops" (the shop menu and the lists), "PanelNomoney" and "SoundsButtons".
void buildMenuShops(engine::Engine& engine, engine::GameObject& canvas, const GameContent& content);

} // namespace scenes
