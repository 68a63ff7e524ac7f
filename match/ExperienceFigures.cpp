#include "match/ExperienceFigures.h"

#include "platform/core/Fields.h"

#include <cmath>
#include <string>

namespace match {

void ExperienceFigures::update() {
    if (!Controller) return;
    const RoomController& controller = *Controller;
    if (BarText && controller.Barupto) {
        double bar = double(controller.Barupto->value());
        double shown = std::round(bar * double(controller.XptoNext));
        // The bar rises in steps of 0.1 and may stop up to a step past its target: once it has
        // stopped short of a level, the figure is the experience itself, as the profile holds it.
        bool arrived = controller.XptoNext > 0 && (bar >= 1.0 || bar >= double(controller.XPGain) / double(controller.XptoNext));
        if (arrived && controller.XPGain < controller.XptoNext) shown = double(controller.XPGain);
        BarText->text = std::to_string(static_cast<long long>(shown)) + " / " + std::to_string(controller.XptoNext);
    }
    if (LevelText) LevelText->text = "Level " + std::to_string(controller.Level);
}

void ExperienceFigures::describe(engine::Fields& fields) const {
    fields.add("Controller", Controller).add("BarText", BarText).add("LevelText", LevelText);
}

} // namespace match
