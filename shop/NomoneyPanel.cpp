// The not-enough-coins panel.
#include "shop/NomoneyPanel.h"

#include "platform/core/Fields.h"

namespace shop {

void NomoneyPanel::describe(engine::Fields& fields) const { fields.add("Valor", Valor); }

} // namespace shop
