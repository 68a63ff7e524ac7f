// The ad network's rewarded-video service, and the stand-in that answers for it on this machine:
// initialise with an application identifier, then one shared rewarded-video object loads a video
// for an ad unit, tells whether one is loaded, shows it and raises three events (rewarded, closed,
// failed to load). What the stand-in answers (its fill, load delay and what a shown video reports)
// is set through AdNetworkSettings; its events reach the game through the bound engine's
// main-thread queue, never inside the call that caused them. Use it from the main thread.
#pragma once

#include "platform/adnetwork/AdEvent.h"
#include "platform/core/MainThreadQueue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class AdNetwork;

struct AdLoadRequest {}; // a load request with no options
struct AdReward {        // what a rewarded event carries
    std::string type = "reward";
    double amount = 1.0;
};
struct AdEventArgs {};
struct AdLoadFailure {
    std::string message;
};

// What a load request receives: a video, a load failure, or nothing until answered by hand.
enum class AdFill { Video, Failure, Manual };
// What a shown video reports.
enum class AdShowOutcome { RewardedThenClosed, ClosedOnly };

struct AdNetworkSettings {
    AdFill fill = AdFill::Video;
    double loadDelaySeconds = 0.5; // unscaled game time from a load request to its answer
    AdShowOutcome show = AdShowOutcome::RewardedThenClosed;
    friend bool operator==(const AdNetworkSettings&, const AdNetworkSettings&) = default;
};

// The one shared rewarded-video object (AdNetwork::rewardedVideo()).
class RewardedVideoAd {
public:
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    AdEvent<const RewardedVideoAd&, const AdReward&> rewarded;
    AdEvent<const RewardedVideoAd&, const AdEventArgs&> closed;
    AdEvent<const RewardedVideoAd&, const AdLoadFailure&> failedToLoad;

    // The answer comes later: a loaded video, or the failed-to-load event. Before the network is
    // initialised, or for an empty ad unit, the answer is a failure.
    void load(const AdLoadRequest& request, const std::string& adUnitId);
    bool isLoaded() const;
    // Shows the loaded video, which is then used up; with none loaded nothing happens.
    void show();

private:
    friend class AdNetwork;
    explicit RewardedVideoAd(AdNetwork& network) : network_(network) {}
    AdNetwork& network_;
};

struct AdNetworkState {
    std::string applicationId;      // empty until initialised
    std::vector<std::string> loads; // the ad unit of the last keptLoads load requests, oldest first
    std::size_t loadRequests = 0;   // load requests all told, those no longer kept too
    std::size_t pendingLoads = 0;   // requests not answered yet
    bool loaded = false;
    std::size_t shows = 0; // videos shown
    std::size_t rewardedHandlers = 0, closedHandlers = 0, failedToLoadHandlers = 0;
};

class AdNetwork {
public:
    // A menu loads a video each time it shows, so a long session makes loads without end: only the
    // latest are kept, and a count of all.
    static constexpr std::size_t keptLoads = 100;

    static AdNetwork& current();

    // An empty identifier leaves the network uninitialised.
    void initialize(const std::string& applicationId);
    RewardedVideoAd& rewardedVideo() { return video_; }

    // ---- the stand-in ----
    // Binding an engine (nullptr unbinds) starts a fresh network: default settings, nothing
    // initialised, loaded or pending. Unbound, loads are never answered and no event is raised.
    void bindEngine(Engine* engine);
    // Throws std::invalid_argument for a negative or non-finite delay; applies to later requests.
    void setSettings(const AdNetworkSettings& settings);
    const AdNetworkSettings& settings() const { return settings_; }
    bool bound() const { return engine_ != nullptr; }
    AdNetworkState state() const;
    // By hand: answers every pending load with a video or a failure (how many were pending), and
    // raises one event at the next frame (false when no engine is bound).
    std::size_t answerPendingLoads(bool withVideo);
    bool deliverRewarded();
    bool deliverClosed();
    bool deliverFailedToLoad();

private:
    friend class RewardedVideoAd;
    struct PendingLoad {
        std::string adUnit;
        AdFill fill;
        double dueAt; // unscaled game time; unused for a manual fill
    };

    AdNetwork() = default;
    void load(const std::string& adUnitId);
    void show();
    bool post(std::function<void()> work);
    void postTick();
    void tick();
    void answer(bool withVideo, const std::string& adUnit);
    void raiseFailure(std::string message);

    Engine* engine_ = nullptr;
    MainThreadQueue::Poster mainThread_;
    std::uint64_t binding_ = 0; // work posted under an earlier binding does nothing
    AdNetworkSettings settings_;
    std::string applicationId_;
    std::deque<std::string> loads_;
    std::size_t loadRequests_ = 0;
    std::vector<PendingLoad> pending_;
    bool loaded_ = false;
    std::size_t shows_ = 0;
    bool tickPosted_ = false;
    RewardedVideoAd video_{*this};
};

std::string_view toString(AdFill fill);           // "video" | "failure" | "manual"
std::string_view toString(AdShowOutcome outcome); // "rewardedThenClosed" | "closedOnly"
std::optional<AdFill> parseAdFill(std::string_view text);
std::optional<AdShowOutcome> parseAdShowOutcome(std::string_view text);

} // namespace engine
