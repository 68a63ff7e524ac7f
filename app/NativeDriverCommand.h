// The automation driver's "native" command: scripts the emulated device's native class (channel,
// how ad requests are answered, results delivered by hand) and reads back its calls and the
// proxies it holds. Answers {"ok":true,...} or {"ok":false,"error":"..."}; never throws.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/native/EmulatedPublisherSdk.h"

namespace engine {

nlohmann::json runNativeCommand(EmulatedPublisherSdk& sdk, const nlohmann::json& command);

} // namespace engine
