// The not-enough-coins panel.
#include "shop/NomoneyPanel.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

#include <string>

namespace shop {

void NomoneyPanel::showWithPrice(engine::GameObject& panel, int valor) {
    panel.setActive(true);
    // The panel is already visible here, so without a NomoneyPanel or a Valor label it still
    // opens, and no price is written.
    auto* nomoney = panel.getComponent<NomoneyPanel>();
    if (nomoney && nomoney->Valor) nomoney->Valor->text = std::to_string(valor);
}

void NomoneyPanel::describe(engine::Fields& fields) const { fields.add("Valor", Valor); }

} // namespace shop
