// The weapon applier.
#include "shop/WeaponsController.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/ProfileKeys.h"

namespace shop {

// Copies the three equipped indexes from the settings, then shows the matching model of each side.
// The keys are read only here, so a weapon equipped later appears at the next enable.
void WeaponsController::onEnable() {
    auto& settings = engine().settings();
    PistolAtiva = settings.getInt(profile::keys::PISTOLATIVA);
    RifleAtiva = settings.getInt(profile::keys::RIFLEATIVA);
    KnifeAtiva = settings.getInt(profile::keys::KNIFEATIVA);
    showOnly(PistolSide, PistolAtiva, "PistolSide");
    showOnly(RifleSide, RifleAtiva, "RifleSide");
    showOnly(KnifeSide, KnifeAtiva, "KnifeSide");
}

// An index that matches no model leaves every model of the side hidden.
void WeaponsController::showOnly(const engine::Ref<engine::GameObject>& side, int index, const char* sideName) {
    // A missing container ends this call alone; the other sides are still set.
    if (!side) return engine().reportError(std::string("WeaponsController: no ") + sideName);
    // Compared as signed numbers, so a negative index matches nothing. With index 2 and four
    // models, model 2 is shown and 0, 1 and 3 are hidden.
    for (auto& model : side->children()) model->setActive(std::int64_t(model->siblingIndex()) == index);
}

void WeaponsController::describe(engine::Fields& fields) const {
    fields.add("PistolAtiva", PistolAtiva)
        .add("RifleAtiva", RifleAtiva)
        .add("KnifeAtiva", KnifeAtiva)
        .add("RifleSide", RifleSide)
        .add("PistolSide", PistolSide)
        .add("KnifeSide", KnifeSide);
}

} // namespace shop
