// The ad network's rewarded video: initialised and loaded each time the behaviour is enabled,
// shown by the video button, 100 coins for every reward the network reports, with the gain panel
// shown. RewardObject is hidden when a video is found loaded 8 s after the load, when the load
// fails, and when the button is pressed with no video loaded.
//
// The player is paid for a video this behaviour showed even when its reward is reported after the
// panel was closed or the scene changed: the rewarded handler stays subscribed until that reward
// comes, and then reaches the profile through the profile store, the object that outlives scenes.
#pragma once

#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace profile {
class PlayFabLogin;
}

namespace Kelp {

class RewardedVideo : public engine::Behaviour {
public:
    static constexpr char defaultAppID[] = "arena-app-0001";
    // Our own test unit: the stand-in fills it like any other.
    static constexpr char defaultRewardID[] = "arena-test-unit/rewarded-video";
    static constexpr int rewardCoins = 100;
    static constexpr double loadCheckSeconds = 8.0;

    RewardedVideo();
    ~RewardedVideo() override;

    std::string AppID = defaultAppID;                    // a setting; the scene may override it
    engine::RewardedVideoAd* rewardBasedVideo = nullptr; // the network's shared object, taken on enable
    std::string RewardID = defaultRewardID;              // the ad unit; a setting
    engine::Ref<engine::GameObject> RewardObject;        // only ever hidden here
    engine::Ref<engine::GameObject> GainGoldPanel;       // shown after a reward

    void RequestRewardBasedVideo();
    engine::AdLoadRequest CreateNewRequest() const { return {}; }
    void ShowRewardedVideo(); // bound to the video button

    // The handlers of the shared object's events; the events' data is ignored.
    void HandleRewardBasedVideoRewarded(const engine::RewardedVideoAd& sender, const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed(const engine::RewardedVideoAd& sender, const engine::AdEventArgs& arguments);
    void HandleRewardBasedVideoFailedToLoad(const engine::RewardedVideoAd& sender,
                                            const engine::AdLoadFailure& arguments);

    // Videos this behaviour showed whose reward the network has not reported yet.
    int owedRewards() const;

    void describe(engine::Fields& fields) const override;

    struct RewardLine; // the rewarded handler's state, shared with the handler itself

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void subscribe();
    engine::Routine Isload(); // also started as "IsloadInv"
    void hideRewardObject();

    // One set of handlers at a time, held while enabled; the rewarded one also while a reward is owed.
    std::shared_ptr<RewardLine> line_;
    engine::AdSubscription closed_, failedToLoad_;
};

} // namespace Kelp
