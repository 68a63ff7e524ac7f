// The stand-in's answers: loads complete in the main-thread phase of the frame in which their delay
// ends (one look a frame while a timed load is pending), and every event is raised there too.
#include "platform/adnetwork/AdNetwork.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AdNetwork& AdNetwork::current() {
    static AdNetwork network;
    return network;
}

// An empty identifier also leaves one given earlier in place.
void AdNetwork::initialize(const std::string& applicationId) {
    if (!applicationId.empty()) applicationId_ = applicationId;
}

// ---- the rewarded-video object ----------------------------------------------------------------

void RewardedVideoAd::load(const AdLoadRequest&, const std::string& adUnitId) { network_.load(adUnitId); }

bool RewardedVideoAd::isLoaded() const { return network_.loaded_; }

void RewardedVideoAd::show() { network_.show(); }

void AdNetwork::load(const std::string& adUnitId) {
    loads_.push_back(adUnitId);
    // The oldest goes, not the new one: the 101st request drops the first, while loadRequests_
    // goes on counting.
    if (loads_.size() > keptLoads) loads_.pop_front();
    ++loadRequests_;
    if (applicationId_.empty()) return raiseFailure("the ad network is not initialised");
    if (adUnitId.empty()) return raiseFailure("no ad unit was given");
    double now = engine_ ? engine_->time().unscaledTime : 0.0;
    // The fill and due time are fixed here, so a later setSettings() leaves this request alone.
    // With the default delay of 0.5, a load at 12.0 is due at 12.5.
    pending_.push_back({adUnitId, settings_.fill, now + settings_.loadDelaySeconds});
    if (settings_.fill != AdFill::Manual) postTick();
}

void AdNetwork::show() {
    if (!loaded_) return;
    // Cleared at once rather than when the events arrive, so a second show() before then does
    // nothing.
    loaded_ = false;
    ++shows_;
    if (settings_.show == AdShowOutcome::RewardedThenClosed) deliverRewarded();
    deliverClosed();
}

// ---- answering --------------------------------------------------------------------------------

bool AdNetwork::post(std::function<void()> work) {
    // The binding number is copied when the work is posted and compared when it runs, so work left
    // over from before a bindEngine() call cannot touch the fresh state.
    return mainThread_.post([this, binding = binding_, work = std::move(work)] {
        if (binding == binding_) work();
    });
}

void AdNetwork::postTick() {
    if (tickPosted_) return;
    // One tick serves all timed loads. If the post is refused the flag stays false, so the next
    // timed load tries again.
    tickPosted_ = post([this] { tick(); });
}

// Answers the timed loads whose delay is over, oldest first, and looks again next frame while any is left.
void AdNetwork::tick() {
    // Cleared first, so that postTick() can queue the next look, whether from the end of this
    // method or from a load() made by a handler.
    tickPosted_ = false;
    double now = engine_->time().unscaledTime;
    std::vector<PendingLoad> due;
    // Due loads are moved out before any is answered, because a failure handler may call load(),
    // which appends to pending_ and could invalidate an iteration over it.
    std::erase_if(pending_, [&](const PendingLoad& each) {
        if (each.fill == AdFill::Manual || now + timeEpsilon < each.dueAt) return false;
        due.push_back(each);
        return true;
    });
    for (auto& each : due) answer(each.fill == AdFill::Video, each.adUnit);
    for (auto& each : pending_)
        if (each.fill != AdFill::Manual) return postTick();
}

void AdNetwork::answer(bool withVideo, const std::string& adUnit) {
    // A video raises no event; the game learns of it through isLoaded(). Several loads answered
    // this way still leave one video to show, since loaded_ is a flag.
    if (withVideo) loaded_ = true;
    else video_.failedToLoad.raise(video_, {"no video to show for \"" + adUnit + "\""});
}

void AdNetwork::raiseFailure(std::string message) {
    post([this, message = std::move(message)] { video_.failedToLoad.raise(video_, {message}); });
}

std::size_t AdNetwork::answerPendingLoads(bool withVideo) {
    std::vector<PendingLoad> answered;
    // Emptied at once, so no later tick() answers these loads a second time. The answers are only
    // posted here, so loaded_ has not changed yet when this returns.
    answered.swap(pending_);
    for (auto& each : answered) post([this, withVideo, adUnit = each.adUnit] { answer(withVideo, adUnit); });
    return answered.size();
}

bool AdNetwork::deliverRewarded() {
    return post([this] { video_.rewarded.raise(video_, {}); });
}

bool AdNetwork::deliverClosed() {
    return post([this] { video_.closed.raise(video_, {}); });
}

bool AdNetwork::deliverFailedToLoad() {
    return post([this] { video_.failedToLoad.raise(video_, {"failed by hand"}); });
}

// ---- the stand-in's settings and state -------------------------------------------------------

void AdNetwork::bindEngine(Engine* engine) {
    engine_ = engine;
    mainThread_ = engine ? engine->mainThread().poster() : MainThreadQueue::Poster{};
    // Turns work posted earlier into a no-op, a queued tick() included. That is why tickPosted_ is
    // reset below: left true, it would keep postTick() from queuing again. Handlers subscribed to
    // video_ stay subscribed.
    ++binding_;
    settings_ = {};
    applicationId_.clear();
    loads_.clear();
    loadRequests_ = 0;
    pending_.clear();
    loaded_ = false;
    shows_ = 0;
    tickPosted_ = false;
}

void AdNetwork::setSettings(const AdNetworkSettings& settings) {
    // NaN would pass the comparison with 0, so finiteness is tested too. A throw leaves the old
    // settings in force.
    if (!std::isfinite(settings.loadDelaySeconds) || settings.loadDelaySeconds < 0.0)
        throw std::invalid_argument("the load delay must be a finite number of seconds, 0 or more");
    settings_ = settings;
}

AdNetworkState AdNetwork::state() const {
    return {applicationId_,
            std::vector<std::string>(loads_.begin(), loads_.end()),
            loadRequests_,
            pending_.size(),
            loaded_,
            shows_,
            video_.rewarded.subscribers(),
            video_.closed.subscribers(),
            video_.failedToLoad.subscribers()};
}

// ---- names ------------------------------------------------------------------------------------

std::string_view toString(AdFill fill) {
    switch (fill) {
    case AdFill::Video: return "video";
    case AdFill::Failure: return "failure";
    case AdFill::Manual: return "manual";
    }
    return "video";
}

std::string_view toString(AdShowOutcome outcome) {
    return outcome == AdShowOutcome::ClosedOnly ? "closedOnly" : "rewardedThenClosed";
}

// Matching goes through toString(), so the spellings live in one place; it is exact and
// case-sensitive, and other text gives nullopt.
std::optional<AdFill> parseAdFill(std::string_view text) {
    for (AdFill fill : {AdFill::Video, AdFill::Failure, AdFill::Manual})
        if (toString(fill) == text) return fill;
    return std::nullopt;
}

std::optional<AdShowOutcome> parseAdShowOutcome(std::string_view text) {
    for (AdShowOutcome outcome : {AdShowOutcome::RewardedThenClosed, AdShowOutcome::ClosedOnly})
        if (toString(outcome) == text) return outcome;
    return std::nullopt;
}

} // namespace engine
