/*
 * Each update polls the inventory's current weapon and writes its rounds and reload state into the
 * HUD widgets. The bar is drawn separately, from the fill amount the last update left in
 * ReloadFill.
 */
#include "match/AmmoCounter.h"

#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "match/HudBar.h"
#include "platform/core/Fields.h"

#include <string>

namespace match {

void AmmoCounter::update() {
    engine::character::Weapon* weapon = Inventory ? Inventory->currentWeapon() : nullptr;
    // False for no weapon or a magazine of 0, which blanks both texts; the tests below rely on it
    // before they dereference weapon.
    bool rounds = weapon && weapon->def().magazine > 0;
    double now = engine().time().time;
    reloading = rounds && weapon->reloading(now);
    reloadProgress = reloading ? weapon->reloadProgress(now) : 0.0f;
    // During a reload the magazine reads empty until the new one is in.
    int left = !rounds ? 0 : reloading ? 0 : weapon->ammo < 0 ? weapon->def().magazine : weapon->ammo;
    // Negative ammo counts as a full magazine: -1 with a magazine of 30 reads "30".
    if (MagazineText) MagazineText->text = rounds ? std::to_string(left) : "";
    if (ReserveText) ReserveText->text = rounds ? unlimitedReserve : "";
    // Calls setActive only when the state changes, not on every update.
    if (Reloading && Reloading->activeSelf() != reloading) Reloading->setActive(reloading);
    if (ReloadFill) ReloadFill->fillAmount = reloadProgress;
}

void AmmoCounter::drawOnScreen(engine::ScreenDrawList& list) const {
    if (ReloadFill) drawHudBar(list, *ReloadFill);
}

void AmmoCounter::describe(engine::Fields& fields) const {
    fields.add("Inventory", Inventory)
        .add("MagazineText", MagazineText)
        .add("ReserveText", ReserveText)
        .add("Reloading", Reloading)
        .add("ReloadFill", ReloadFill)
        .add("reloading", reloading)
        .add("reloadProgress", reloadProgress);
}

} // namespace match
