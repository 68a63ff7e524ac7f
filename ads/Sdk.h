// The game's bridge to the publisher's native SDK: each operation is one static call of the
// native class "com.kelp.mini_game.JSBridge". Ad results arrive later through a NativeCallback
// proxy, possibly on another thread. Off Android no native call is made: operations with a
// callback answer ERROR at once, the others do nothing, and the channel is NO. Errors of the
// native-call bridge (engine::NativeCallError) reach the caller unchanged.
#pragma once

#include <string_view>

#include "ads/AdState.h"

namespace Kelp {

class Sdk {
public:
    static constexpr std::string_view nativeClassName = "com.kelp.mini_game.JSBridge";

    Sdk() = delete; // static operations only, no state

    static void showVideo(AdCallback callback);
    static void showBanner(AdCallback callback);
    static void showBanner();
    static void hideBanner();
    // Asks the channel first: on OPPO the callback gets SUCC and no interstitial is requested.
    static void showInter(AdCallback callback);
    static void showInter();
    static void hideInter();
    static void showInterVideo(AdCallback callback);
    static void showInterVideo();
    static void showPrivacy();
    static void showMoreGame();
    static void clickBtnToAd();
    static Channel getChannel();
};

} // namespace Kelp
