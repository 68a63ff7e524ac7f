// The eight shop item panels, one class per category: knife, pistol, rifle, and the cosmetic
// panels ShopSkin_A (skin), ShopSkin_B (helmet), ShopSkin_C (beard), ShopSkin_D (accessory) and
// ShopSkin_E (hair). Each is ShopItemPanel over its category's row.
#pragma once

#include "platform/core/Ref.h"
#include "shop/ShopItemPanel.h"

namespace shop {

class ControleShop;

class ShopKnifes final : public ShopItemPanel {
public:
    ShopKnifes();
};

class ShopPistols final : public ShopItemPanel {
public:
    ShopPistols();
};

class ShopRifles final : public ShopItemPanel {
public:
    ShopRifles();
};

class ShopSkin_A final : public ShopItemPanel {
public:
    ShopSkin_A();
};

// The helmet panel: its list's controller refreshes its buttons, once more after each Use.
class ShopSkin_B final : public ShopItemPanel {
public:
    ShopSkin_B();
    engine::Ref<ControleShop> Controle; // set by the list's ControleShop when it is enabled

    void describe(engine::Fields& fields) const override;

protected:
    void afterUse() override;
};

class ShopSkin_C final : public ShopItemPanel {
public:
    ShopSkin_C();
};

class ShopSkin_D final : public ShopItemPanel {
public:
    ShopSkin_D();
};

class ShopSkin_E final : public ShopItemPanel {
public:
    ShopSkin_E();
};

} // namespace shop
