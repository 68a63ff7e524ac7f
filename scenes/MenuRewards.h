// The menu's rewards: the shared "VorrelPush" that grants the coin packs, the coin panel with its
// four pack buttons, the ad network's rewarded-video panel with its gain panel, and the inventory
// panel that repeats the video's loaded check. Object paths: docs/menu-scene.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// "VorrelPush" as a root of its own, and the panels under canvas.
void buildMenuRewards(engine::Engine& engine, engine::GameObject& canvas);

} // namespace scenes
