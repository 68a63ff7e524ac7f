// The menu scene.
#include "scenes/GameScenes.h"

#include "platform/Engine.h"

namespace scenes {

void buildMenuScene(engine::Engine& engine) { engine.createObject("Menu"); }

} // namespace scenes
