// Repeats the rewarded video's 8-second loaded check whenever its own object is enabled, as a
// routine of that RewardedVideo; no new load is requested.
#pragma once

#include "ads/RewardedVideo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Kelp {

class OnenableInventory : public engine::Behaviour {
public:
    engine::Ref<RewardedVideo> Reward; // set in the scene

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override;
};

} // namespace Kelp
