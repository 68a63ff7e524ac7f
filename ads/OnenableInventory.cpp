// Starts the loaded check on the configured RewardedVideo.
#include "ads/OnenableInventory.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace Kelp {

// The routine runs as the RewardedVideo's own, so it is dropped when that object is inactive.
void OnenableInventory::onEnable() {
    if (Reward) Reward->startRoutine("IsloadInv");
    else engine().reportError("OnenableInventory: no RewardedVideo is configured (Reward)");
}

void OnenableInventory::describe(engine::Fields& fields) const { fields.add("Reward", Reward); }

} // namespace Kelp
