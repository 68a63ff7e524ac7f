// The settings panel of the play scenes, "Configuracoes": a button opens it, two sliders set the
// camera sensitivity of the player's character, Save keeps them and Cancel takes the kept ones back.
// Paths: docs/play-scenes.md.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// Made active under `canvas`, so that the player's input finds it when it wakes.
engine::GameObject& buildSettingsPanel(engine::Engine& engine, engine::GameObject& canvas);

} // namespace scenes
