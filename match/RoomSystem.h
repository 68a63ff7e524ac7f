// The room menu: a room button stores the room's number, tells the room loading screen which play
// scene to load and pays the entry fee; when the coins do not cover it, the not-enough-coins panel
// shows the fee instead and nothing is charged.
#pragma once

#include "loading/LoadingRoom.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "profile/PlayFabLogin.h"

namespace match {

class RoomSystem : public engine::Behaviour {
public:
    engine::Ref<profile::PlayFabLogin> PC;        // the profile store, found at start
    engine::Ref<engine::GameObject> LoadingScene; // the room loading screen's object, shown once paid
    engine::Ref<engine::GameObject> Nomoney;      // the not-enough-coins panel (with a NomoneyPanel)
    engine::Ref<loading::LoadingRoom> Cena;       // the room loading screen; N_Scene is what it loads

    // Bound to the room buttons, with the room's number, its play scene's build index and its fee.
    // While the loading screen is up (a room is being entered), all three do nothing.
    void PlayRoom(int roomId); // stores the room's number under "ROOM"
    void ChoseCena(int num);   // the loading screen will load build index num
    // Charges the fee and shows the loading screen, or shows the fee on the not-enough-coins panel.
    // Nothing is charged while the loading screen is already up, when the coin text is no decimal
    // number, or when the chosen scene does not exist (run ChoseCena first).
    void PayRoom(int valor);

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    bool entering() const;
    bool mayCharge() const;
    void showNomoney(int valor);
    void save();
};

} // namespace match
