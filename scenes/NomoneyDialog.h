// The not-enough-coins dialog, as the shops and the room menu show it: a framed dialog over the
// dimmed menu headed "Not enough coins", the full price in its Valor text beside a coin, the coins
// the player has, and a button to the free coins (the coin packs), beside the caller's close button.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace shop {
class NomoneyPanel;
}

namespace scenes {

// Where the caller places the dialog's close button, centred in the frame's button row.
inline constexpr glm::vec2 nomoneyCloseAt{190.0f, 170.0f};
inline constexpr glm::vec2 nomoneyButtonSize{340.0f, 100.0f};

// Makes `panel` (inactive, a child of the menu's canvas or below it) the dialog and answers its
// NomoneyPanel. `canvas` is the menu's canvas, whose "CoinPanel" the free-coins button opens.
shop::NomoneyPanel& buildNomoneyDialog(engine::Engine& engine, engine::GameObject& panel, engine::GameObject& canvas);

} // namespace scenes
