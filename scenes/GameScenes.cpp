#include "scenes/GameScenes.h"

#include "scenes/content/GameContent.h"

#include <string>

namespace scenes {

engine::SceneRegistry gameScenes(std::shared_ptr<const GameContent> content) {
    engine::SceneRegistry registry;
    registry.add(bootSceneIndex, {"Boot", buildBootScene});
    registry.add(menuSceneIndex, {"Menu", [content](engine::Engine& engine) { buildMenuScene(engine, *content); }});
    for (int index : playSceneIndexes)
        registry.add(index, {"Play" + std::to_string(index), [content, index](engine::Engine& engine) {
                                 buildPlayScene(engine, *content, index);
                             }});
    return registry;
}

} // namespace scenes
