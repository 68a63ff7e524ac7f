// Requests, results and grants of the video-for-coins packs.
#include "ads/Vorrel.h"

#include "ads/Sdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/Coins.h"
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <array>
#include <string>

namespace Kelp {

namespace {

struct Pack {
    int coins;
    bool plainSaveToo; // after the offline save
};
constexpr std::array packs{Pack{1000, false}, Pack{5000, false}, Pack{10000, false}, Pack{100000, true}};

const Pack* packOf(int value) {
    auto it = std::find_if(packs.begin(), packs.end(), [value](const Pack& pack) { return pack.coins == value; });
    return it == packs.end() ? nullptr : &*it;
}

constexpr double grantDelaySeconds = 0.1;

} // namespace

engine::Ref<Vorrel> Vorrel::instance;

void Vorrel::start() {
    PC = profile::PlayFabLogin::find(engine());
    if (!PC) engine().reportError("Vorrel: no active \"PlayFabLoginController\" with a profile store");
    engine().keepAcrossLoads(gameObject());
    if (!instance) instance = this;
    else engine().destroy(gameObject()); // at the end of this frame
}

void Vorrel::GetCoins(int value) {
    auto request = std::make_shared<const Request>(Request{value, this, engine().mainThread().poster()});
    Sdk::showVideo([request](AdState state) { onResult(*request, state); });
}

// May run on the bridge's thread: it only hands the start of the 0.1 s wait to the main thread.
// Every SUCC starts a wait and a grant of its own, so two SUCC on one request grant twice.
void Vorrel::onResult(const Request& request, AdState state) {
    if (state != AdState::SUCC) return;
    request.mainThread.post([owner = request.owner, value = request.value] {
        if (Vorrel* vorrel = owner.get())
            vorrel->startRoutine(vorrel->ShowVideoCbk([vorrel, value] { vorrel->grant(value); }));
    });
}

// A routine ends with its behaviour, so the action never outlives this Vorrel.
engine::Routine Vorrel::ShowVideoCbk(std::function<void()> action) {
    co_await engine::waitSeconds(grantDelaySeconds);
    if (action) action();
}

void Vorrel::grant(int value) {
    const Pack* pack = packOf(value);
    if (!pack) return; // the video was shown, but no such pack exists: nothing is added or saved
    auto& settings = engine().settings();
    settings.setInt(profile::keys::COINS, profile::coins::add(settings.getInt(profile::keys::COINS), pack->coins));
    if (!PC) {
        engine().reportError("Vorrel: " + std::to_string(pack->coins) +
                             " coins were added to \"COINS\", but there is no profile store (PC) to save them");
        return;
    }
    PC->coinString = std::to_string(settings.getInt(profile::keys::COINS));
    PC->SaveAcessNoNet();
    if (pack->plainSaveToo) PC->SaveAcess();
}

void Vorrel::describe(engine::Fields& fields) const { fields.add("PC", PC); }

} // namespace Kelp
