// The controller of the helmet list: binds the list's panels to itself when enabled and sets their
// Use button and Used marker by comparing each panel's item code with the string stored under the
// key SKIN_TYPE ("HELMET"), again after every helmet Use.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace shop {

class ShopSkin_B;

class ControleShop : public engine::Behaviour {
public:
    std::vector<engine::Ref<ShopSkin_B>> Details; // the helmet panels, in list order
    std::string SKIN_TYPE;                        // the settings key holding the equipped code

    void Uso(); // refreshes every listed panel's buttons

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override;

private:
    void refresh(bool bind);
};

} // namespace shop
