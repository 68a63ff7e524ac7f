// The menu scene (build index 1): the profile store, the profile's panels and displays, the
// account panel, the room menu, the rewards and the shops on one canvas. Object paths: docs/menu-scene.md.
#include "scenes/GameScenes.h"
#include "scenes/MenuAccount.h"
#include "scenes/MenuProfile.h"
#include "scenes/MenuRooms.h"
#include "scenes/MenuRewards.h"
#include "scenes/MenuShops.h"

#include "platform/core/Engine.h"
#include "profile/PlayFabLogin.h"

namespace scenes {

void buildMenuScene(engine::Engine& engine, const GameContent& content) {
    profile::PlayFabLogin& store = buildProfileStore(engine);
    engine::GameObject& canvas = engine.createObject("Canvas");
    buildProfilePanels(engine, canvas, store);
    buildAccountPanel(engine, canvas);
    buildRoomMenu(engine, canvas, content);
    buildMenuRewards(engine, canvas);
    buildMenuShops(engine, canvas, content);
}

} // namespace scenes
