// The ad-callback proxy: which codes reach the listener, that it is called by name through the
// bridge, and that it stays armed for every report.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ads/NativeCallback.h"
#include "platform/native/NativeCallError.h"

namespace {

using Kelp::AdState;
using Kelp::NativeCallback;

// Collects what a callback's listener is given, so a test can compare the whole sequence and
// notice a dropped, repeated or reordered code. The tests enter NativeCallback in two ways:
// onResult directly, and invoke with a method name and an argument list, as the bridge does. The
// listener holds a pointer to its Heard, which therefore has to outlive the calls.
struct Heard {
    std::vector<AdState> states;
    Kelp::AdCallback listener() {
        return [this](AdState state) { states.push_back(state); };
    }
};

TEST(KelpNativeCallback, CodesZeroToFourReachTheListenerAndOthersAreDropped) {
    struct Case {
        int code;
        std::optional<AdState> heard;
    };
    // The dropped codes lie right beside the valid range, 5 and -1, and far outside it.
    const Case cases[] = {
        {0, AdState::ERROR}, {1, AdState::SUCC},      {2, AdState::SHOW},
        {3, AdState::CLOSE}, {4, AdState::CLICK},     {5, std::nullopt},
        {-1, std::nullopt},  {1 << 30, std::nullopt}, {INT32_MIN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Heard heard;
        NativeCallback callback;
        callback.setListener(heard.listener());
        callback.onResult(c.code);
        EXPECT_EQ(heard.states, c.heard ? std::vector<AdState>{*c.heard} : std::vector<AdState>{});
    }
}

TEST(KelpNativeCallback, WithoutAListenerEveryCodeIsDropped) {
    NativeCallback unset;
    EXPECT_FALSE(unset.callbackAction);
    unset.onResult(1);
    NativeCallback emptied;
    // An empty function counts as no listener; calling it would throw std::bad_function_call.
    emptied.setListener({});
    EXPECT_FALSE(emptied.callbackAction);
    const std::int32_t succ[] = {1};
    emptied.invoke("onResult", succ);
}

TEST(KelpNativeCallback, TheNativeSideCallsOnResultByNameOnTheCallbackInterface) {
    Heard heard;
    NativeCallback callback;
    callback.setListener(heard.listener());
    EXPECT_EQ(callback.interfaceName(), "com.kelp.Interface.NativeCallback");

    const std::int32_t close[] = {3};
    callback.invoke("onResult", close);
    EXPECT_EQ(heard.states, std::vector<AdState>{AdState::CLOSE});
    // An unknown name and a second argument are both refused before the listener runs, which is
    // why the count below is still 1.
    EXPECT_THROW(callback.invoke("onClose", close), engine::NativeCallError);
    const std::int32_t two[] = {1, 1};
    EXPECT_THROW(callback.invoke("onResult", two), engine::NativeCallError);
    EXPECT_EQ(heard.states.size(), 1u);
}

TEST(KelpNativeCallback, StaysArmedAndPassesEveryCodeInTheOrderReported) {
    Heard heard;
    NativeCallback callback;
    callback.setListener(heard.listener());
    // The unknown 7 comes in the middle to show that dropping a code does not disarm the callback:
    // 1 and 3 still arrive.
    for (const int code : {2, 4, 7, 1, 3}) callback.onResult(code);
    EXPECT_EQ(heard.states, (std::vector<AdState>{AdState::SHOW, AdState::CLICK, AdState::SUCC, AdState::CLOSE}));
}

} // namespace
