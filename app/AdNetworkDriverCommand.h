// The automation driver's "adnetwork" command: sets what the ad network's stand-in answers (its
// fill, load delay and what a shown video reports), answers pending loads and raises its events
// by hand, and reads back its state. Answers {"ok":true,...} or {"ok":false,"error":"..."};
// never throws. Described in docs/ad-network.md.
#pragma once

#include "platform/adnetwork/AdNetwork.h"

#include <nlohmann/json.hpp>

namespace app {

nlohmann::json runAdNetworkCommand(engine::AdNetwork& network, const nlohmann::json& command);

} // namespace app
