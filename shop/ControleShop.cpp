// The helmet list's controller.
#include "shop/ControleShop.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "shop/ShopPanels.h"

namespace shop {

void ControleShop::onEnable() { refresh(true); }

void ControleShop::Uso() { refresh(false); }

void ControleShop::refresh(bool bind) {
    for (auto& panel : Details) {
        if (!panel) continue;
        // Binding happens on enable only; Uso leaves Controle as it was.
        if (bind) panel->Controle = this;
        // Every panel is set, not just the matching one, so the previously equipped item gets its
        // Use button back.
        panel->showEquipped(engine().settings().getString(SKIN_TYPE) == panel->itemCode());
    }
}

void ControleShop::describe(engine::Fields& fields) const {
    fields.add("Details", Details).add("SKIN_TYPE", SKIN_TYPE);
}

} // namespace shop
