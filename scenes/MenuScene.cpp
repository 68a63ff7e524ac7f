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

#include <optional>

namespace scenes {

namespace {

// Places a widget that its own builder left without a rectangle (its pivot at `point` unless told).
void placeUnplaced(engine::GameObject* object, glm::vec2 point, glm::vec2 offset, glm::vec2 size,
                   std::optional<glm::vec2> pivot = std::nullopt) {
    if (!object || object->getComponent<engine::RectTransform>()) return;
    engine::RectTransform& rect = engine::placeAt(*object, point, offset, size);
    if (pivot) rect.pivot = *pivot;
}

// The coins' button opens the coin packs.
void buildCoinButton(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& open = engine.createObject("OpenCoinPanel", &canvas);
    engine::placeAt(open, {1, 0}, {-340, 8}, {104, 104}).pivot = {1, 0};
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
    placeUnplaced(canvas.findChild("OpenAccount"), {1, 0}, {-30, 8}, {180, 104}); // room for "Account" inside
    placeUnplaced(canvas.findChild("OpenReward"), {0, 1}, {30, -20}, {200, 104});
    placeUnplaced(canvas.findChild("OpenInventory"), {0, 1}, {250, -20}, {200, 104});
    engine::GameObject* reward = canvas.findChild("Reward");
    if (reward && !reward->getComponent<engine::RectTransform>()) {
        // Under the shop buttons' grid (four rows from 132 to 572 reference pixels down) rather than
        // up from the bottom, which on a wide, short screen would bring it under the grid; the video's
        // button and "Not now" side by side, each as tall as a fingertip, so that the card clears the
        // free coins' button under it on the shortest phone (847 reference pixels high).
        engine::placeAt(*reward, {0, 0}, {30, 582}, {520, 124}).pivot = {0, 0};
        placeUnplaced(reward->findChild("ShowRewardedVideo"), {0, 0.5f}, {10, 0}, {340, 104}, glm::vec2{0, 0.5f});
        placeUnplaced(reward->findChild("RewardObject"), {0, 0.5f}, {10, 0}, {340, 104}, glm::vec2{0, 0.5f});
        placeUnplaced(reward->findChild("Close"), {1, 0.5f}, {-10, 0}, {150, 104}, glm::vec2{1, 0.5f});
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
