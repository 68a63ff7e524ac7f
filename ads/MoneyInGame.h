// The coin panel: four pack buttons, each labelled "看视频得奖励" (watch a video, get a reward),
// turn a press into a video request of the shared Vorrel, found by name at every enable.
#pragma once

#include "ads/Vorrel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

#include <string>

namespace Kelp {

class MoneyInGame : public engine::Behaviour {
public:
    static constexpr char packLabel[] = "看视频得奖励";

    engine::Ref<Vorrel> VorrelPush; // found on enable
    engine::Ref<engine::Text> Gold1000;
    engine::Ref<engine::Text> Gold5000;
    engine::Ref<engine::Text> Gold10000;
    engine::Ref<engine::Text> Gold100000;

    // Bound to the pack buttons with "gold1000", "gold5000", "gold10000" and "gold100000": the
    // first four characters are dropped and the rest, a decimal 32-bit integer, is the amount.
    // Anything shorter, or with no such number after the four, requests no video.
    void buy(const std::string& ID);

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override;
};

} // namespace Kelp
