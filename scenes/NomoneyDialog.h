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
inline constexpr glm::vec2 nomoneyButtonSize{340.0f, 104.0f};

// Where the caller places what leads to the free coins, left of the close button, and a line of text
// over the button row.
inline constexpr glm::vec2 nomoneyFreeCoinsAt{-nomoneyCloseAt.x, nomoneyCloseAt.y};
inline constexpr glm::vec2 nomoneyNoteAt{0.0f, 90.0f};
inline constexpr glm::vec2 nomoneyNoteSize{760.0f, 48.0f};

// Makes `panel` (inactive) the dialog, with its title, price and balance, and answers its NomoneyPanel.
shop::NomoneyPanel& buildNomoneyDialog(engine::Engine& engine, engine::GameObject& panel);
// The menu's button to the free coins: it closes the dialog and opens the "CoinPanel" of `canvas`.
void addFreeCoinsButton(engine::Engine& engine, engine::GameObject& panel, engine::GameObject& canvas);

} // namespace scenes
