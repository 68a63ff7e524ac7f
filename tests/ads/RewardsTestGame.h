// A small game for the rewards' tests: the profile's test scene plus the shared "VorrelPush", a
// coin panel with its four labels, a rewarded-video panel with RewardObject and GainGoldPanel,
// and an inactive inventory object pointing at the video; the ad network bound to its engine.
#pragma once

#include "ads/MoneyInGame.h"
#include "ads/OnenableInventory.h"
#include "ads/RewardedVideo.h"
#include "ads/Vorrel.h"
#include "platform/adnetwork/AdNetwork.h"
#include "profile/ProfileTestGame.h"

#include <memory>

namespace rewards_testing {

using profile_testing::Prefs;

class RewardsTestGame : public profile_testing::ProfileTestGame {
public:
    explicit RewardsTestGame(Prefs stored = {}) : ProfileTestGame(std::move(stored), buildRewards) {
        engine::AdNetwork::current().bindEngine(&engine());
    }
    ~RewardsTestGame() { engine::AdNetwork::current().bindEngine(nullptr); }

    Kelp::MoneyInGame& coinPanel() { return *object("CoinPanel").getComponent<Kelp::MoneyInGame>(); }
    Kelp::RewardedVideo& video() { return *object("Reward").getComponent<Kelp::RewardedVideo>(); }
    // A root of the scene or of the objects kept across loads.
    engine::GameObject& object(const char* root) {
        engine::GameObject* found = engine().activeScene().findRoot(root);
        return found ? *found : *engine().keptScene().findRoot(root);
    }
    int coins() { return settings().getInt("COINS"); }

private:
    static void buildRewards(engine::Engine& e) {
        e.createObject(Kelp::Vorrel::objectName).addComponent<Kelp::Vorrel>();
        auto& money = e.createObject("CoinPanel").addComponent<Kelp::MoneyInGame>();
        money.Gold1000 = e.createObject("Gold1000").addComponent<engine::Text>();
        money.Gold5000 = e.createObject("Gold5000").addComponent<engine::Text>();
        money.Gold10000 = e.createObject("Gold10000").addComponent<engine::Text>();
        money.Gold100000 = e.createObject("Gold100000").addComponent<engine::Text>();
        auto& video = e.createObject("Reward").addComponent<Kelp::RewardedVideo>();
        video.RewardObject = e.createObject("RewardObject");
        auto& gain = e.createObject("GainGoldPanel");
        gain.setActive(false);
        video.GainGoldPanel = gain;
        auto& inventory = e.createObject("Inventory");
        inventory.addComponent<Kelp::OnenableInventory>().Reward = video;
        inventory.setActive(false);
    }
};

} // namespace rewards_testing
