// What a cosmetic's card shows of its ownership: every cosmetic can be used owned or not, so its
// card offers the unlock button and its price only while the item is not owned, and a small
// "Owned" mark once it is. Each frame it follows the profile store's ownership flag of its panel,
// so a Buy, or any other writer of the flag, shows on the next frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace shop {

class ShopItemPanel;

class OwnedMark : public engine::Behaviour {
public:
    engine::Ref<ShopItemPanel> Panel;                       // whose item's ownership is shown
    std::vector<engine::Ref<engine::GameObject>> ForSale;   // shown while the item is not owned
    engine::Ref<engine::GameObject> Mark;                   // shown once it is

    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace shop
