// Shows the equipped weapons on the menu's models: in each of its three containers, the model at
// the equipped weapon's index, each time it is enabled. Writes nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace shop {

class WeaponsController : public engine::Behaviour {
public:
    int PistolAtiva = 0; // equipped indexes, read on enable (0 when the key is absent)
    int RifleAtiva = 0;
    int KnifeAtiva = 0;
    engine::Ref<engine::GameObject> RifleSide; // children: the weapon models in shop order
    engine::Ref<engine::GameObject> PistolSide;
    engine::Ref<engine::GameObject> KnifeSide;

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override;

private:
    void showOnly(const engine::Ref<engine::GameObject>& side, int index, const char* sideName);
};

} // namespace shop
