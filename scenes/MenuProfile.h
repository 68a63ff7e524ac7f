// The menu's profile part: the profile store "PlayFabLoginController", the log-in panel, the
// name-entry panel and the coin, name and level displays. Object paths: docs/menu-scene.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace profile {
class PlayFabLogin;
}

namespace scenes {

// Levels with a badge of their own; the last badge stands for its level and every one above it, so
// every level a player reaches shows a badge. Leaving level L takes (L + 1) x 500 experience and a
// kill pays about 50 x rate / L, so level 20 takes some 3,300 kills in the dearest room (a hundred
// matches) and level 100 some 417,000: ten thousand matches.
constexpr int menuLevelBadges = 100;
// Each run of this many levels has a badge of its own colour, the later ones dearer metals.
constexpr int levelsARank = 20;

// The profile store, a root of its own. Build it before every other root: it then starts first,
// and the displays starting after it see the loaded profile.
profile::PlayFabLogin& buildProfileStore(engine::Engine& engine);

// The "Username" label, the log-in and name-entry panels and the displays, under canvas.
void buildProfilePanels(engine::Engine& engine, engine::GameObject& canvas, profile::PlayFabLogin& store);

} // namespace scenes
