// The boot scene: for now it goes straight on to the menu.
#include "scenes/GameScenes.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"

namespace scenes {

namespace {
struct GoToMenu : engine::Behaviour {
    void start() override { engine().loadScene(menuSceneIndex); }
};
} // namespace

void buildBootScene(engine::Engine& engine) { engine.createObject("Boot").addComponent<GoToMenu>(); }

} // namespace scenes
