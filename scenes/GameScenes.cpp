#include "scenes/GameScenes.h"

namespace scenes {

engine::SceneRegistry gameScenes() {
    engine::SceneRegistry registry;
    registry.add(bootSceneIndex, {"Boot", buildBootScene});
    registry.add(menuSceneIndex, {"Menu", buildMenuScene});
    return registry;
}

} // namespace scenes
