/*
 * Compares the health with the value seen one update earlier and turns a drop into a screen tint.
 * update() owns alpha and copies it to the image, which is active only while alpha is above zero;
 * drawOnScreen() just reads that image.
 */
#include "match/DamageFlash.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <algorithm>

namespace match {

void DamageFlash::update() {
    if (!Health) return;
    // The starting -1 makes the first update only store the health, so no flash appears on it.
    bool hurt = lastHealth_ >= 0.0f && Health->health < lastHealth_;
    lastHealth_ = Health->health;
    // A new hit restarts the fade at the peak instead of adding up. With the default 0.45 and 0.5
    // s, a 0.1 s frame takes 0.09 off.
    if (hurt) alpha = peakAlpha;
    else if (fadeSeconds > 0.0f) alpha = std::max(0.0f, alpha - peakAlpha * engine().time().deltaTime / fadeSeconds);
    else alpha = 0.0f;
    if (!Flash) return;
    Flash->color.a = alpha;
    if (Flash->gameObject().activeSelf() != (alpha > 0.0f)) Flash->gameObject().setActive(alpha > 0.0f);
}

void DamageFlash::drawOnScreen(engine::ScreenDrawList& list) const {
    if (!Flash || !Flash->gameObject().activeInHierarchy()) return;
    const auto& screen = engine().screen();
    list.add(engine::FilledRect{{0.0f, 0.0f, float(screen.width), float(screen.height)}, Flash->color});
}

void DamageFlash::describe(engine::Fields& fields) const {
    fields.add("Health", Health)
        .add("Flash", Flash)
        .add("peakAlpha", peakAlpha)
        .add("fadeSeconds", fadeSeconds)
        .add("alpha", alpha);
}

} // namespace match
