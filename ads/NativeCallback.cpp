// Turns the native side's result codes into AdState values for the listener.
#include "ads/NativeCallback.h"

#include <string>

namespace Kelp {

NativeCallback::NativeCallback()
    : engine::NativeProxy(std::string(nativeInterface),
                          {{"onResult", {1, [this](std::span<const std::int32_t> args) { onResult(args[0]); }}}}) {}

void NativeCallback::setListener(AdCallback callback) { callbackAction = std::move(callback); }

void NativeCallback::onResult(int adState) const {
    if (!callbackAction) return;
    if (adState < static_cast<int>(AdState::ERROR) || adState > static_cast<int>(AdState::CLICK)) return;
    callbackAction(static_cast<AdState>(adState));
}

} // namespace Kelp
