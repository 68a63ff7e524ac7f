// Loading, showing and paying the ad network's rewarded video.
#include "ads/RewardedVideo.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/Coins.h"
#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"

namespace Kelp {

RewardedVideo::RewardedVideo() {
    registerRoutine("Isload", [this] { return Isload(); });
    registerRoutine("IsloadInv", [this] { return Isload(); });
}

void RewardedVideo::onEnable() {
    auto& network = engine::AdNetwork::current();
    network.initialize(AppID);
    rewardBasedVideo = &network.rewardedVideo();
    subscribe();
    RequestRewardBasedVideo();
}

void RewardedVideo::onDisable() { unsubscribe(); }

// A second enable finds the handlers still held only if no disable came between; either way one
// set is subscribed, so a reward pays once.
void RewardedVideo::subscribe() {
    if (rewarded_) return;
    rewarded_ = rewardBasedVideo->rewarded.subscribe(
        [this](const auto& sender, const auto& reward) { HandleRewardBasedVideoRewarded(sender, reward); });
    closed_ = rewardBasedVideo->closed.subscribe(
        [this](const auto& sender, const auto& arguments) { HandleRewardBasedVideoClosed(sender, arguments); });
    failedToLoad_ = rewardBasedVideo->failedToLoad.subscribe(
        [this](const auto& sender, const auto& arguments) { HandleRewardBasedVideoFailedToLoad(sender, arguments); });
}

void RewardedVideo::unsubscribe() {
    rewarded_.reset();
    closed_.reset();
    failedToLoad_.reset();
}

void RewardedVideo::RequestRewardBasedVideo() {
    rewardBasedVideo->load(CreateNewRequest(), RewardID);
    startRoutine("Isload");
}

// One look, 8 s after it starts: no polling.
engine::Routine RewardedVideo::Isload() {
    co_await engine::waitSeconds(loadCheckSeconds);
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) hideRewardObject();
}

void RewardedVideo::ShowRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
    else hideRewardObject();
}

void RewardedVideo::HandleRewardBasedVideoRewarded(const engine::RewardedVideoAd&, const engine::AdReward&) {
    auto& settings = engine().settings();
    settings.setInt(profile::keys::COINS, profile::coins::add(settings.getInt(profile::keys::COINS), rewardCoins));
    if (auto* store = profile::PlayFabLogin::find(engine()))
        store->coinString = std::to_string(settings.getInt(profile::keys::COINS));
    else engine().reportError("RewardedVideo: no active \"PlayFabLoginController\" to take the new coin text");
    if (GainGoldPanel) GainGoldPanel->setActive(true);
}

// The next video is loaded at the next enable, not now.
void RewardedVideo::HandleRewardBasedVideoClosed(const engine::RewardedVideoAd&, const engine::AdEventArgs&) {}

void RewardedVideo::HandleRewardBasedVideoFailedToLoad(const engine::RewardedVideoAd&, const engine::AdLoadFailure&) {
    hideRewardObject();
}

void RewardedVideo::hideRewardObject() {
    if (RewardObject) RewardObject->setActive(false);
}

void RewardedVideo::describe(engine::Fields& fields) const {
    fields.add("AppID", AppID)
        .add("rewardBasedVideo",
             rewardBasedVideo ? nlohmann::json{{"loaded", rewardBasedVideo->isLoaded()}} : nlohmann::json(nullptr))
        .add("RewardID", RewardID)
        .add("RewardObject", RewardObject)
        .add("GainGoldPanel", GainGoldPanel);
}

} // namespace Kelp
