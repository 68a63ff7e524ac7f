// Authoring of the menu's coin packs and rewarded video.
#include "scenes/MenuRewards.h"

#include "ads/MoneyInGame.h"
#include "ads/OnenableInventory.h"
#include "ads/RewardedVideo.h"
#include "ads/Vorrel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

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

void bindClick(GameObject& object, engine::Component& target, std::function<void()> operation) {
    object.addComponent<engine::Button>().onClick.add(target, std::move(operation));
}

// A button that switches `panel` on or off.
void buildSwitch(Engine& engine, const char* name, GameObject& parent, GameObject& panel, bool show) {
    GameObject& object = engine.createObject(name, &parent);
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add(button, [panel = Ref<GameObject>(panel), show] {
        if (panel) panel->setActive(show);
    });
}

void buildCoinPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("CoinPanel", &canvas);
    auto& money = panel.addComponent<MoneyInGame>();
    for (const PackButton& pack : packButtons) {
        GameObject& button = engine.createObject(pack.identifier, &panel);
        bindClick(button, money, [self = Ref<MoneyInGame>(money), id = std::string(pack.identifier)] {
            if (self) self->buy(id);
        });
        money.*pack.field = engine.createObject(pack.label, &button).addComponent<engine::Text>();
        engine.createObject("Amount", &button).addComponent<engine::Text>().text = pack.amount;
    }
}

RewardedVideo& buildRewardPanel(Engine& engine, GameObject& canvas) {
    GameObject& panel = engine.createObject("Reward", &canvas);
    auto& video = panel.addComponent<RewardedVideo>();
    bindClick(engine.createObject("ShowRewardedVideo", &panel), video, [self = Ref<RewardedVideo>(video)] {
        if (self) self->ShowRewardedVideo();
    });
    video.RewardObject = engine.createObject("RewardObject", &panel);
    buildSwitch(engine, "Close", panel, panel, false);
    buildSwitch(engine, "OpenReward", canvas, panel, true);

    GameObject& gain = engine.createObject("GainGoldPanel", &canvas);
    gain.addComponent<engine::Text>().text = "+" + std::to_string(RewardedVideo::rewardCoins);
    gain.setActive(false);
    buildSwitch(engine, "Close", gain, gain, false);
    video.GainGoldPanel = gain;
    return video;
}

void buildInventory(Engine& engine, GameObject& canvas, RewardedVideo& video) {
    GameObject& inventory = engine.createObject("Inventory", &canvas);
    inventory.addComponent<Kelp::OnenableInventory>().Reward = video;
    inventory.setActive(false);
    buildSwitch(engine, "Close", inventory, inventory, false);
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
