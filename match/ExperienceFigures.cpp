/*
 * Rewrites both texts from the controller on each update, skipping whichever reference is unset.
 */
#include "match/ExperienceFigures.h"

#include "platform/core/Fields.h"

#include <cmath>
#include <string>

namespace match {

void ExperienceFigures::update() {
    if (!Controller) return;
    const RoomController& controller = *Controller;
    if (BarText && controller.Barupto) {
        // The bar holds a fraction, so it is scaled back to points. Rounding matters: 0.35 as a
        // float times 1000 is just under 350 and would be cut to 349.
        double shown = std::round(double(controller.Barupto->value()) * double(controller.XptoNext));
        BarText->text = std::to_string(static_cast<long long>(shown)) + " / " + std::to_string(controller.XptoNext);
    }
    if (LevelText) LevelText->text = "Level " + std::to_string(controller.Level);
}

void ExperienceFigures::describe(engine::Fields& fields) const {
    fields.add("Controller", Controller).add("BarText", BarText).add("LevelText", LevelText);
}

} // namespace match
