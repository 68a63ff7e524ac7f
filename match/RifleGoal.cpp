// A room card's line of the next rifle and the room's kills it lacks.
#include "match/RifleGoal.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <cstdint>

namespace match {

void RifleGoal::describe(engine::Fields& fields) const {
    nlohmann::json rifles = nlohmann::json::array();
    for (const Rifle& rifle : Rifles) rifles.push_back({{"name", rifle.name}, {"price", rifle.price}});
    fields.add("PC", PC).add("Label", Label).add("GoldGain", GoldGain).add("Rifles", std::move(rifles));
    fields.add("goal", goal());
}

void RifleGoal::start() {
    PC = profile::PlayFabLogin::find(engine());
    update();
}

void RifleGoal::update() {
    if (!Label) return;
    std::string text = goal();
    if (Label->text != text) Label->text = std::move(text);
}

// "Kraken AR: 42 kills"; "Buy the Kraken AR" once the coins cover it; "Every rifle is yours" when
// none is left. Without the profile store or a pay per kill the line is empty.
std::string RifleGoal::goal() const {
    if (!PC || GoldGain <= 0) return "";
    int next = nextRifle();
    if (next < 0) return "Every rifle is yours";
    const Rifle& rifle = Rifles[std::size_t(next)];
    std::int64_t lacking = std::int64_t(rifle.price) - engine().settings().getInt(profile::keys::COINS);
    if (lacking <= 0) return "Buy the " + rifle.name;
    std::int64_t kills = (lacking + GoldGain - 1) / GoldGain;
    return rifle.name + ": " + std::to_string(kills) + (kills == 1 ? " kill" : " kills");
}

// The first rifle after the equipped one that the profile does not own, or -1.
int RifleGoal::nextRifle() const {
    std::int64_t equipped = std::max<std::int64_t>(0, engine().settings().getInt(profile::keys::RIFLEATIVA));
    for (std::size_t i = std::size_t(equipped) + 1; i < Rifles.size(); ++i)
        if (i >= PC->Rifles.size() || !PC->Rifles[i]) return int(i);
    return -1;
}

} // namespace match
