// Each shop panel class is its category's row.
#include "shop/ShopPanels.h"

#include "platform/core/Fields.h"
#include "shop/ControleShop.h"

namespace shop {

ShopKnifes::ShopKnifes() : ShopItemPanel(shopCategory(Category::Knife)) {}
ShopPistols::ShopPistols() : ShopItemPanel(shopCategory(Category::Pistol)) {}
ShopRifles::ShopRifles() : ShopItemPanel(shopCategory(Category::Rifle)) {}
ShopSkin_A::ShopSkin_A() : ShopItemPanel(shopCategory(Category::Skin)) {}
ShopSkin_B::ShopSkin_B() : ShopItemPanel(shopCategory(Category::Helmet)) {}
ShopSkin_C::ShopSkin_C() : ShopItemPanel(shopCategory(Category::Beard)) {}
ShopSkin_D::ShopSkin_D() : ShopItemPanel(shopCategory(Category::Acess)) {}
ShopSkin_E::ShopSkin_E() : ShopItemPanel(shopCategory(Category::Hair)) {}

// A helmet panel that no controller has bound skips the refresh.
void ShopSkin_B::afterUse() {
    if (Controle) Controle->Uso();
}

void ShopSkin_B::describe(engine::Fields& fields) const {
    fields.add("Controle", Controle);
    ShopItemPanel::describe(fields);
}

} // namespace shop
