// The per-frame step of a cosmetic card's ownership mark.
#include "shop/OwnedMark.h"

#include "platform/core/Fields.h"
#include "shop/ShopItemPanel.h"

namespace shop {

void OwnedMark::update() {
    bool owned = Panel && Panel->owned();
    for (auto& object : ForSale)
        if (object) object->setActive(!owned);
    if (Mark) Mark->setActive(owned);
}

void OwnedMark::describe(engine::Fields& fields) const {
    fields.add("Panel", Panel).add("ForSale", ForSale).add("Mark", Mark);
}

} // namespace shop
