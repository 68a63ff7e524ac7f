// The proxy handed to the native side with each ad request: the native side reports by calling
// its "onResult" with an integer code, which reaches the caller's callback as an AdState. It is
// made for one request and stays armed for every code reported on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "ads/AdState.h"
#include "platform/native/NativeProxy.h"

namespace Kelp {

// Marks a method that native code calls back; it names the callback type it stands for and
// carries no data and no behaviour.
template <typename Callback>
struct CalledFromNative {};

class NativeCallback : public engine::NativeProxy {
public:
    static constexpr std::string_view nativeInterface = "com.kelp.Interface.NativeCallback";

    NativeCallback();

    // Called once, right after creation and before the proxy is handed to the native side.
    void setListener(AdCallback callback);

    // Runs on whatever thread the native side reports from, calling the listener directly there.
    // Codes other than 0..4 are dropped without a call.
    void onResult(int adState) const;

    AdCallback callbackAction; // empty until setListener, and for good when no callback was given
};

} // namespace Kelp
