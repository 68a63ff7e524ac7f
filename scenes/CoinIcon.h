// The coin a price or a balance stands beside: a gold disc with its rim, the same wherever coins are shown.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// Makes the child "CoinIcon" of `parent`, unplaced: its builder gives it its place.
engine::GameObject& makeCoinIcon(engine::Engine& engine, engine::GameObject& parent);

} // namespace scenes
