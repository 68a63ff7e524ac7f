// The per-frame step of a shop list.
#include "shop/ShopList.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "shop/ShopItemPanel.h"

namespace shop {

// Two compares stand before the panel refresh: the store's write count, then the value under the
// first panel's key, which speaks for the whole list. A raised stale_ passes both and is cleared
// only after a read.
void ShopList::update() {
    if (Panels.empty() || !Panels.front()) return;
    const ShopCategory& row = Panels.front()->shopRow();
    auto& settings = engine().settings();
    if (!stale_ && settings.writeCount() == seenWrites_) return; // nothing was written since the last read
    // Recorded before the values are compared, so a write to another key costs one read, not one
    // per frame.
    seenWrites_ = settings.writeCount();
    const char* key = row.item().equippedKey;
    if (row.cosmetic()) {
        std::string code = settings.getString(key);
        if (!stale_ && code == shownCode_) return;
        shownCode_ = std::move(code);
    } else {
        int index = settings.getInt(key);
        if (!stale_ && index == shownIndex_) return;
        shownIndex_ = index;
    }
    stale_ = false;
    for (auto& panel : Panels)
        if (panel && panel->isActiveAndEnabled()) panel->refreshButtons();
}

void ShopList::describe(engine::Fields& fields) const { fields.add("Panels", Panels); }

} // namespace shop
