// The room menu's three operations.
#include "match/RoomSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/Coins.h"
#include "profile/ProfileKeys.h"
#include "shop/NomoneyPanel.h"

#include <string>

namespace match {

void RoomSystem::start() {
    PC = profile::PlayFabLogin::find(engine());
    if (!PC) engine().reportError("RoomSystem: no active \"PlayFabLoginController\" with the profile store");
}

// While a room is being entered, a further click changes neither the room nor the scene that the
// loading screen is about to read: the player plays the room that was paid for.
bool RoomSystem::entering() const { return LoadingScene && LoadingScene->activeSelf(); }

void RoomSystem::PlayRoom(int roomId) {
    if (!entering()) engine().settings().setInt(profile::keys::ROOM, roomId);
}

void RoomSystem::ChoseCena(int num) {
    if (Cena && !entering()) Cena->N_Scene = num;
}

void RoomSystem::PayRoom(int valor) {
    if (!mayCharge()) return;
    std::optional<int> coins = profile::coins::parse(PC->coinString);
    if (!coins) {
        engine().reportError("RoomSystem: the coin text \"" + PC->coinString + "\" is no number; nothing is charged");
        return;
    }
    if (*coins < valor) return showNomoney(valor);

    auto& settings = engine().settings();
    settings.setInt(profile::keys::COINS, profile::coins::subtract(settings.getInt(profile::keys::COINS), valor));
    PC->coinString = std::to_string(settings.getInt(profile::keys::COINS));
    save();
    LoadingScene->setActive(true);
}

// A fee is taken only for a room that can be entered, and only once per entry.
bool RoomSystem::mayCharge() const {
    if (!PC || !LoadingScene || !Cena) {
        engine().reportError("RoomSystem: the profile store, the loading screen or its object is missing");
        return false;
    }
    if (entering()) return false; // the fee of this entry is paid already
    if (!engine().sceneRegistry().find(Cena->N_Scene)) {
        engine().reportError("RoomSystem: no scene has build index " + std::to_string(Cena->N_Scene) +
                             "; the room is not entered and nothing is charged");
        return false;
    }
    return true;
}

void RoomSystem::showNomoney(int valor) {
    if (Nomoney) shop::NomoneyPanel::showWithPrice(*Nomoney, valor);
}

void RoomSystem::save() {
    bool reachable = engine().device().reachability != engine::Reachability::None;
    if (PC->Loggedin && reachable) PC->SaveAcess();
    else PC->SaveAcessNoNet();
}

void RoomSystem::describe(engine::Fields& fields) const {
    fields.add("PC", PC).add("LoadingScene", LoadingScene).add("Nomoney", Nomoney).add("Cena", Cena);
}

} // namespace match
