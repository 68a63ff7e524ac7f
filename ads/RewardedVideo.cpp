// Loading, showing and paying the ad network's rewarded video.
#include "ads/RewardedVideo.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/Coins.h"
#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <vector>

namespace Kelp {

// What the rewarded handler works with. The behaviour holds it while it lives. A line that still
// owes a reward when its behaviour is disabled or gone waits among the lingering lines until the
// reward comes or another RewardedVideo, which pays every reward itself, takes the debt over.
struct RewardedVideo::RewardLine {
    RewardedVideo* behaviour = nullptr; // null once it is gone
    bool listening = false;             // the behaviour is enabled: every reward pays
    int owed = 0;                       // videos it showed whose reward has not come
    engine::Ref<profile::PlayFabLogin> store; // taken when the behaviour goes
    engine::Ref<engine::GameObject> panel;    // its GainGoldPanel, likewise
    engine::AdSubscription rewarded;

    engine::Engine* engine() const {
        if (behaviour) return &behaviour->engine();
        return store ? &store->engine() : nullptr;
    }
};

namespace {

using Line = RewardedVideo::RewardLine;

std::vector<std::shared_ptr<Line>>& lingeringLines() {
    static std::vector<std::shared_ptr<Line>> lines;
    return lines;
}

void stopLingering(const Line& line) {
    std::erase_if(lingeringLines(), [&](const auto& each) { return each.get() == &line || !each->engine(); });
}

void linger(const std::shared_ptr<Line>& line) {
    stopLingering(*line);
    lingeringLines().push_back(line);
}

// "COINS" and the profile store's coin text take the reward, and the gain panel shows.
void pay(engine::Engine& engine, profile::PlayFabLogin* store, engine::GameObject* panel) {
    auto& settings = engine.settings();
    settings.setInt(profile::keys::COINS,
                    profile::coins::add(settings.getInt(profile::keys::COINS), RewardedVideo::rewardCoins));
    if (store) store->coinString = std::to_string(settings.getInt(profile::keys::COINS));
    else engine.reportError("RewardedVideo: no active \"PlayFabLoginController\" to take the new coin text");
    if (panel) panel->setActive(true);
}

void rewardReported(const std::weak_ptr<Line>& weak, const engine::RewardedVideoAd& sender,
                    const engine::AdReward& reward) {
    std::shared_ptr<Line> line = weak.lock();
    if (!line) return;
    if (line->listening) {
        line->owed = std::max(0, line->owed - 1);
        line->behaviour->HandleRewardBasedVideoRewarded(sender, reward);
        return;
    }
    if (line->owed == 0) return;
    --line->owed;
    if (line->behaviour) line->behaviour->HandleRewardBasedVideoRewarded(sender, reward);
    else if (line->store) pay(line->store->engine(), line->store.get(), line->panel.get());
    if (line->owed > 0) return;
    line->rewarded.reset();
    stopLingering(*line);
}

} // namespace

RewardedVideo::RewardedVideo() : line_(std::make_shared<RewardLine>()) {
    line_->behaviour = this;
    registerRoutine("Isload", [this] { return Isload(); });
    registerRoutine("IsloadInv", [this] { return Isload(); });
}

RewardedVideo::~RewardedVideo() { line_->behaviour = nullptr; }

int RewardedVideo::owedRewards() const { return line_->owed; }

void RewardedVideo::onEnable() {
    auto& network = engine::AdNetwork::current();
    network.initialize(AppID);
    rewardBasedVideo = &network.rewardedVideo();
    subscribe();
    RequestRewardBasedVideo();
}

// Closed and failed to load are let go of at once; the rewarded handler is kept while a reward is owed.
void RewardedVideo::onDisable() {
    line_->listening = false;
    closed_.reset();
    failedToLoad_.reset();
    if (line_->owed > 0) linger(line_);
    else line_->rewarded.reset();
}

// A reward still owed is paid through the profile store, which outlives the scene.
void RewardedVideo::onDestroy() {
    line_->behaviour = nullptr;
    if (line_->owed == 0 || engine().hasQuit()) {
        line_->rewarded.reset();
        return stopLingering(*line_);
    }
    line_->store = profile::PlayFabLogin::find(engine());
    line_->panel = GainGoldPanel;
    if (line_->store) linger(line_);
    else line_->rewarded.reset();
}

// One set of handlers per behaviour, however often it is enabled. A behaviour that listens pays
// every reward, so it takes over what the lingering lines of this game still owe.
void RewardedVideo::subscribe() {
    line_->listening = true;
    std::erase_if(lingeringLines(), [&](const std::shared_ptr<RewardLine>& other) {
        if (other == line_) return true;
        if (other->engine() != &engine()) return !other->engine();
        line_->owed += other->owed;
        other->owed = 0;
        other->rewarded.reset();
        return true;
    });
    if (!line_->rewarded)
        line_->rewarded = rewardBasedVideo->rewarded.subscribe(
            [line = std::weak_ptr<RewardLine>(line_)](const auto& sender, const auto& reward) {
                rewardReported(line, sender, reward);
            });
    if (!closed_)
        closed_ = rewardBasedVideo->closed.subscribe(
            [this](const auto& sender, const auto& arguments) { HandleRewardBasedVideoClosed(sender, arguments); });
    if (!failedToLoad_)
        failedToLoad_ = rewardBasedVideo->failedToLoad.subscribe([this](const auto& sender, const auto& arguments) {
            HandleRewardBasedVideoFailedToLoad(sender, arguments);
        });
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
    if (!rewardBasedVideo || !rewardBasedVideo->isLoaded()) return hideRewardObject();
    ++line_->owed;
    rewardBasedVideo->show();
}

void RewardedVideo::HandleRewardBasedVideoRewarded(const engine::RewardedVideoAd&, const engine::AdReward&) {
    pay(engine(), profile::PlayFabLogin::find(engine()), GainGoldPanel.get());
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
