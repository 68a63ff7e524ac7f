// The play scenes' touch controls for thumbs, on the canvas that also receives the damage numbers.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace scenes {

// "TouchControlsCanvas": a look area over the right half of the screen, the move stick at the
// bottom left, the fire and aim buttons at the bottom right. Paths: docs/play-scenes.md.
engine::GameObject& buildTouchControls(engine::Engine& engine);

} // namespace scenes
