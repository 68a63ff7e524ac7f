// A shop list whose panels follow the equipped key every frame (knives, pistols, skins, beards,
// accessories, hair). Each frame in which anything was written to the settings store it reads its
// category's equipped key again, so any writer is followed from the next frame on; it sets the Use
// button and Used marker of every enabled panel whenever the value read differs from the one the
// panels show, or a panel has been enabled since. A frame in which nothing changed costs a compare.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shop {

class ShopItemPanel;

class ShopList : public engine::Behaviour {
public:
    std::vector<engine::Ref<ShopItemPanel>> Panels; // the list's panels, in list order

    // A panel of the list was enabled: its buttons are set on the next frame.
    void panelEnabled() { stale_ = true; }

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override { stale_ = true; }
    void update() override;

private:
    bool stale_ = true;
    std::uint64_t seenWrites_ = 0; // the store's write count at the last read
    std::string shownCode_;        // the value the panels show: a code, or an index as text
    int shownIndex_ = 0;
};

} // namespace shop
