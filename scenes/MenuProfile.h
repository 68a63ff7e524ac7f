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

// Levels with a badge of their own. Leaving level L takes (L + 1) x 500 experience and a kill pays
// about 50 x rate / L, so reaching level 20 takes some 26,600 kills divided by the room's rate:
// a long career. A level above the last badge shows no badge and fails nothing.
constexpr int menuLevelBadges = 20;

// The profile store, a root of its own. Build it before every other root: it then starts first,
// and the displays starting after it see the loaded profile.
profile::PlayFabLogin& buildProfileStore(engine::Engine& engine);

// The "Username" label, the log-in and name-entry panels and the displays, under canvas.
void buildProfilePanels(engine::Engine& engine, engine::GameObject& canvas, profile::PlayFabLogin& store);

} // namespace scenes
