// Authoring of the menu's coin packs and rewarded video.
#include "scenes/MenuRewards.h"

#include "ads/MoneyInGame.h"
#include "ads/OnenableInventory.h"
#include "ads/RewardedVideo.h"
#include "ads/Vorrel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"
#include "scenes/Dialogs.h"

#include <array>
#include <string>

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using Kelp::MoneyInGame;
using Kelp::RewardedVideo;

struct PackButton {
    const char* identifier; // the button's name and what it passes to buy
    const char* label;      // the field of MoneyInGame that holds its label, and the label's name
    Ref<engine::Text> MoneyInGame::*field;
    const char* amount; // shown beside the label, which reads the same on every pack
};
constexpr std::array packButtons{
    PackButton{"gold1000", "Gold1000", &MoneyInGame::Gold1000, "1,000 coins"},
    PackButton{"gold5000", "Gold5000", &MoneyInGame::Gold5000, "5,000 coins"},
    PackButton{"gold10000", "Gold10000", &MoneyInGame::Gold10000, "10,000 coins"},
    PackButton{"gold100000", "Gold100000", &MoneyInGame::Gold100000, "100,000 coins"},
};

// Reference pixels of the 1920x1080 canvas: the panels are centred dialogs.
constexpr glm::vec2 dialogButton{400.0f, 110.0f};
constexpr glm::vec2 packSize{340.0f, 300.0f};
constexpr float packStep = 370.0f;

void bindClick(GameObject& object, engine::Component& target, std::function<void()> operation) {
    object.addComponent<engine::Button>().onClick.add(target, std::move(operation));
}

// A button that switches `panel` on or off.
GameObject& buildSwitch(Engine& engine, const char* name, GameObject& parent, GameObject& panel, bool show) {
    GameObject& object = engine.createObject(name, &parent);
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add(button, [panel = Ref<GameObject>(panel), show] {
        if (panel) panel->setActive(show);
    });
    return object;
}

// A caption whose text comes from content/strings.toml.
GameObject& addCaption(Engine& engine, GameObject& parent, const char* name) {
    GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>();
    return object;
}

// A dialog with the four packs in a row; opened by the coin button beside the coins.
void buildCoinPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("CoinPanel", &canvas);
    panel.setActive(false);
    makeDialog(engine, panel, {1580.0f, 760.0f});
    placeCentred(addCaption(engine, panel, "Title"), {0.0f, -270.0f}, {1200.0f, 100.0f});
    auto& money = panel.addComponent<MoneyInGame>();
    float x = -packStep * 1.5f;
    for (const PackButton& pack : packButtons) {
        GameObject& button = engine.createObject(pack.identifier, &panel);
        bindClick(button, money, [self = Ref<MoneyInGame>(money), id = std::string(pack.identifier)] {
            if (self) self->buy(id);
        });
        placeCentred(button, {x, 10.0f}, packSize);
        x += packStep;
        GameObject& label = engine.createObject(pack.label, &button);
        money.*pack.field = label.addComponent<engine::Text>();
        engine::placeRect(label, {0.0f, 0.0f}, {1.0f, 0.45f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {-30.0f, -30.0f});
        GameObject& amount = engine.createObject("Amount", &button);
        amount.addComponent<engine::Text>().text = pack.amount;
        engine::placeRect(amount, {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {-30.0f, -50.0f});
    }
    placeCentred(buildSwitch(engine, "Close", panel, panel, false), {0.0f, 280.0f}, dialogButton);
}

// A card of the menu (placed with the menu's corners): the video button, the cover that hides it
// until a video is found, and a close button.
RewardedVideo& buildRewardPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("Reward", &canvas);
    panel.addComponent<engine::Image>().color = {0.1f, 0.12f, 0.16f, 0.92f};
    auto& video = panel.addComponent<RewardedVideo>();
    GameObject& show = engine.createObject("ShowRewardedVideo", &panel);
    bindClick(show, video, [self = Ref<RewardedVideo>(video)] {
        if (self) self->ShowRewardedVideo();
    });
    GameObject& cover = engine.createObject("RewardObject", &panel);
    cover.addComponent<engine::Image>().color = {0.28f, 0.3f, 0.36f, 1.0f};
    cover.addComponent<engine::Text>(); // "Looking for a video": from content/strings.toml
    video.RewardObject = cover;
    buildSwitch(engine, "Close", panel, panel, false);
    buildSwitch(engine, "OpenReward", canvas, panel, true);

    GameObject& gain = engine.createObject("GainGoldPanel", &canvas);
    gain.addComponent<engine::Text>().text = "+" + std::to_string(RewardedVideo::rewardCoins);
    gain.setActive(false);
    gain.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.7f};
    gain.addComponent<engine::Canvas>().sortOrder = dialogSortOrder;
    auto& rect = engine::fillParent(gain); // the gain in large over the dimmed menu
    rect.blocksTouches = true;
    rect.ignoresSafeArea = true;
    placeCentred(buildSwitch(engine, "Close", gain, gain, false), {0.0f, 200.0f}, dialogButton);
    video.GainGoldPanel = gain;
    return video;
}

void buildInventory(Engine& engine, GameObject& canvas, RewardedVideo& video) {
    GameObject& inventory = engine.createObject("Inventory", &canvas);
    inventory.addComponent<Kelp::OnenableInventory>().Reward = video;
    inventory.setActive(false);
    // Room between the title and the close button for the shops' lines of what the player owns.
    makeDialog(engine, inventory, {1600.0f, 900.0f});
    placeCentred(addCaption(engine, inventory, "Title"), {0.0f, -385.0f}, {800.0f, 100.0f});
    placeCentred(buildSwitch(engine, "Close", inventory, inventory, false), {0.0f, 375.0f}, dialogButton);
    buildSwitch(engine, "OpenInventory", canvas, inventory, true);
}

} // namespace

void buildMenuRewards(Engine& engine, GameObject& canvas) {
    engine.createObject(Kelp::Vorrel::objectName).addComponent<Kelp::Vorrel>();
    buildCoinPanel(engine, canvas);
    RewardedVideo& video = buildRewardPanel(engine, canvas);
    buildInventory(engine, canvas, video);
}

} // namespace scenes
