// The coin a price or a balance stands beside: a kept picture of a gold coin, the same wherever coins
// are shown.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

std::string coinPictureName(); // "icon/Coin"

// Makes the child "CoinIcon" of `parent`, unplaced: its builder gives it its place.
engine::GameObject& makeCoinIcon(engine::Engine& engine, engine::GameObject& parent);

} // namespace scenes
