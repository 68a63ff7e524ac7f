// The menu scene (build index 1): the profile store, the profile's panels and displays, the
// account panel, the room menu, the rewards and the shops on one canvas, laid out as a landscape
// touch screen: a top bar (name, level, experience, coins), the shop categories on the left, the
// character in the centre, the play button at the bottom right. Object paths: docs/menu-scene.md.
#include "scenes/GameScenes.h"
#include "scenes/MenuAccount.h"
#include "scenes/MenuProfile.h"
#include "scenes/MenuRooms.h"
#include "scenes/MenuRewards.h"
#include "scenes/MenuShops.h"

#include "platform/audio/MusicPlayer.h"
#include "scenes/content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

namespace scenes {

namespace {

// Places a widget that its own builder left without a rectangle.
void placeUnplaced(engine::GameObject* object, glm::vec2 point, glm::vec2 offset, glm::vec2 size) {
    if (!object || object->getComponent<engine::RectTransform>()) return;
    engine::placeAt(*object, point, offset, size);
}

// The coins' button opens the coin packs.
void buildCoinButton(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& open = engine.createObject("OpenCoinPanel", &canvas);
    engine::placeAt(open, {1, 0}, {-340, 25}, {70, 70}).pivot = {1, 0};
    engine::GameObject& label = engine.createObject("Label", &open);
    engine::fillParent(label);
    label.addComponent<engine::Text>().text.assign(1, '+');
    auto& button = open.addComponent<engine::Button>();
    button.onClick.add(button, [packs = engine::Ref<engine::GameObject>(canvas.findChild("CoinPanel"))] {
        if (packs) packs->setActive(true);
    });
}

// The corner buttons and the reward video's card, where their builders gave them no place.
void placeCorners(engine::GameObject& canvas) {
    placeUnplaced(canvas.findChild("OpenAccount"), {1, 0}, {-30, 25}, {180, 70}); // room for "Account" inside
    placeUnplaced(canvas.findChild("OpenReward"), {0, 1}, {30, -30}, {200, 90});
    placeUnplaced(canvas.findChild("OpenInventory"), {0, 1}, {250, -30}, {200, 90});
    engine::GameObject* reward = canvas.findChild("Reward");
    if (reward && !reward->getComponent<engine::RectTransform>()) {
        // Under the shop buttons' grid (four rows from 140 to 625 reference pixels down) rather than
        // up from the bottom, which on a wide, short screen would bring it under the grid.
        engine::placeAt(*reward, {0, 0}, {30, 640}, {320, 190}).pivot = {0, 0};
        // "Not now" as tall as a fingertip, under the video's button; the card keeps its height, which on a
        // 20:9 screen just clears the free coins' button under it.
        placeUnplaced(reward->findChild("ShowRewardedVideo"), {0.5f, 0.5f}, {0, -32}, {300, 116});
        placeUnplaced(reward->findChild("RewardObject"), {0.5f, 0.5f}, {0, -32}, {300, 116});
        placeUnplaced(reward->findChild("Close"), {0.5f, 1}, {0, -6}, {160, 60});
        if (auto* cover = reward->findChild("RewardObject"))
            cover->getComponent<engine::RectTransform>()->blocksTouches = true;
    }
}

} // namespace

void buildMenuScene(engine::Engine& engine, const GameContent& content) {
    profile::PlayFabLogin& store = buildProfileStore(engine);
    engine::GameObject& canvas = engine.createObject("Canvas");
    engine::addCanvas(canvas);
    buildProfilePanels(engine, canvas, store);
    buildAccountPanel(engine, canvas);
    buildRoomMenu(engine, canvas, content);
    buildMenuRewards(engine, canvas);
    buildMenuShops(engine, canvas, content);
    buildCoinButton(engine, canvas);
    placeCorners(canvas);
    addMusicTracks(engine, content);
    engine.createObject("Music").addComponent<engine::MusicPlayer>().track = content.menuMusic;
}

} // namespace scenes
