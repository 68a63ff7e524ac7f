// The held weapon's rounds on the HUD: those left in the magazine and the reserve beyond it, and
// while a reload runs, an indicator that fills until the weapon can fire again. A blade shows none.
#pragma once

#include "platform/character/Inventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ScreenDrawable.h"
#include "platform/ui/Widgets.h"

namespace match {

class AmmoCounter : public engine::Behaviour, public engine::ScreenDrawable {
public:
    // The weapons never run dry: a reload always fills the magazine again.
    static constexpr char unlimitedReserve[] = "∞";

    engine::Ref<engine::character::Inventory> Inventory;
    engine::Ref<engine::Text> MagazineText;    // rounds left in the magazine
    engine::Ref<engine::Text> ReserveText;     // rounds beyond the magazine
    engine::Ref<engine::GameObject> Reloading; // shown while a reload runs
    engine::Ref<engine::Image> ReloadFill;     // the reload's progress, 0 to 1
    bool reloading = false;
    float reloadProgress = 0.0f;

    // The reload's bar while it is shown.
    void drawOnScreen(engine::ScreenDrawList& list) const override;
    void describe(engine::Fields& fields) const override;

protected:
    void update() override;
};

} // namespace match
