// The scenes of the game's build, by build index: 0 the boot scene whose loading screen loads
// the menu, 1 the menu; the play scenes follow.
#pragma once

#include "platform/core/SceneRegistry.h"

namespace engine {
class Engine;
}

namespace scenes {

constexpr int bootSceneIndex = 0;
constexpr int menuSceneIndex = 1;

engine::SceneRegistry gameScenes();

void buildBootScene(engine::Engine& engine);
void buildMenuScene(engine::Engine& engine);

} // namespace scenes
