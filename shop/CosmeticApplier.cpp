// The cosmetic appliers' steps, told once for the five categories.
#include "shop/CosmeticApplier.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace shop {

void CosmeticApplier::awake() {
    if (!row_.ensuresOnEnable) ensureKey();
}

void CosmeticApplier::onEnable() {
    if (row_.ensuresOnEnable) ensureKey();
    apply();
}

// An existing entry is never changed.
void CosmeticApplier::ensureKey() {
    auto& settings = engine().settings();
    if (settings.hasKey(row_.equippedKey)) return;
    settings.setString(row_.equippedKey, row_.defaultCode);
    settings.setInt(row_.indexKey, row_.defaultIndex);
}

// Exactly the variants named by the code are shown; none matching leaves the container bare.
void CosmeticApplier::apply() {
    currentCode = engine().settings().getString(row_.equippedKey);
    if (!container) return engine().reportError(typeName() + ": no container of model variants");
    for (auto& variant : container->children()) variant->setActive(variant->name() == currentCode);
}

void CosmeticApplier::describe(engine::Fields& fields) const {
    fields.add(row_.containerField, container).add(row_.codeField, currentCode);
}

} // namespace shop
