// The HUD of the play scenes: the root "Hud", a canvas over the screen. Paths: docs/play-scenes.md.
#pragma once

#include "platform/core/GameObject.h"

namespace engine {
class Camera;
class Engine;
} // namespace engine

namespace match {
class RoomController;
}

namespace scenes {

void buildPlayHud(engine::Engine& engine, engine::GameObject& player, match::RoomController& controller,
                  engine::Camera& camera);

} // namespace scenes
