// Each operation: check the platform, then one native static call on a fresh class handle.
#include "ads/Sdk.h"

#include <memory>
#include <string>

#include "ads/NativeCallback.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeRuntime.h"

namespace Kelp {

namespace {

// One native method serves two operations: getChannel reads its integer, while showMoreGame calls
// it and ignores any result.
constexpr std::string_view channelQuery = "jumpLeisureSubject";

bool onDevice() { return engine::NativeRuntime::current().platform() == engine::PlatformKind::Android; }

engine::NativeClass nativeClass() { return engine::NativeClass(std::string(Sdk::nativeClassName)); }

void report(const AdCallback& callback, AdState state) {
    // Calling an empty std::function throws, and the overloads without a parameter pass an empty
    // one.
    if (callback) callback(state);
}

// An ad request: the native side gets a new proxy whose listener is the callback (maybe empty).
void requestAd(std::string_view method, AdCallback callback) {
    // Off Android the callback runs before this returns, on the caller's own thread.
    if (!onDevice()) return report(callback, AdState::ERROR);
    auto proxy = std::make_shared<NativeCallback>();
    // The listener goes in before the hand-over because a result may arrive on another thread, and
    // nothing locks callbackAction.
    proxy->setListener(std::move(callback));
    nativeClass().callStatic(method, {std::move(proxy)});
}

void command(std::string_view method) {
    if (onDevice()) nativeClass().callStatic(method, {});
}

} // namespace

void Sdk::showVideo(AdCallback callback) { requestAd("showVideo", std::move(callback)); }

void Sdk::showBanner(AdCallback callback) { requestAd("showBanner", std::move(callback)); }

// With the empty callback the request is still made; NativeCallback::onResult drops whatever is
// reported.
void Sdk::showBanner() { showBanner(AdCallback{}); }

void Sdk::hideBanner() { command("hideBanner"); }

void Sdk::showInter(AdCallback callback) {
    // OPPO gets its SUCC synchronously, with no proxy made. Off Android the channel is NO, so the
    // call goes on to requestAd, which answers ERROR.
    if (getChannel() == Channel::OPPO) return report(callback, AdState::SUCC);
    requestAd("showInter", std::move(callback));
}

void Sdk::showInter() { showInter(AdCallback{}); }

void Sdk::hideInter() { command("hideInter"); }

void Sdk::showInterVideo(AdCallback callback) { requestAd("showInterVideo", std::move(callback)); }

void Sdk::showInterVideo() { showInterVideo(AdCallback{}); }

void Sdk::showPrivacy() { command("showPrivacy"); }

void Sdk::showMoreGame() { command(channelQuery); }

void Sdk::clickBtnToAd() { command("clickBtnToAd"); }

Channel Sdk::getChannel() {
    if (!onDevice()) return Channel::NO;
    // Any code but 1 and 2, including an unknown one, reads as NO.
    switch (nativeClass().callStaticInt(channelQuery, {})) {
    case 1: return Channel::MI;
    case 2: return Channel::OPPO;
    default: return Channel::NO;
    }
}

} // namespace Kelp
