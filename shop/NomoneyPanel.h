// The not-enough-coins panel: whoever shows it writes into Valor the full price that the balance
// does not cover. Shown by the shop panels and by the room menu; it has no steps of its own.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace shop {

class NomoneyPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Valor; // the price, as decimal text

    // Shows `panel` and writes the price into its NomoneyPanel's Valor, when it has them.
    static void showWithPrice(engine::GameObject& panel, int valor);

    void describe(engine::Fields& fields) const override;
};

} // namespace shop
