// The damage number's removal after its animation.
#include "match/DamageText.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <glm/vec2.hpp>

namespace match {

// The delay is read once, from the clip current at start. Without an animator it is 0, so the text
// gets no display time.
void DamageText::start() {
    double clipSeconds = animator ? animator->currentClipLength() : 0.0;
    engine().destroy(gameObject(), clipSeconds);
}

void DamageText::SetText(const std::string& text) {
    if (DamageTXT) DamageTXT->text = text;
}

void DamageText::drawOnScreen(engine::ScreenDrawList& list) const {
    if (!DamageTXT || !DamageTXT->gameObject().activeInHierarchy() || DamageTXT->text.empty()) return;
    if (DamageTXT->gameObject().getComponent<engine::RectTransform>()) return; // laid out: the widgets draw it
    const auto& screen = engine().screen();
    glm::vec2 size{float(screen.width), float(screen.height)};
    glm::vec3 at = engine::worldPosition(DamageTXT->gameObject());
    // Only the anchor point is tested: a text whose point is on the screen is still drawn when its
    // ends stick out.
    if (at.x < 0.0f || at.y < 0.0f || at.x > size.x || at.y > size.y) return;
    const std::string& text = DamageTXT->text;
    // A height of 1080 gives 48.6 pixels and an outline of about 2.9; the floor of 14 takes over
    // below a height of about 311.
    float pixels = std::max(14.0f, size.y * 0.045f); // as large on every screen, for its height
    float outline = std::max(1.0f, pixels * 0.06f);
    glm::vec2 extent = list.measureText(text, pixels, engine::ScreenFont::Small);
    // The point counts from the bottom and the list from the top, so y is flipped. With height
    // 1080, at.y 300 and a text 50 high, the top is 730 and the bottom 780, right on the point.
    glm::vec2 place(at.x - extent.x * 0.5f, size.y - at.y - extent.y);
    const glm::vec4 dark{20 / 255.0f, 12 / 255.0f, 8 / 255.0f, 1.0f}, yellow{1.0f, 236 / 255.0f, 90 / 255.0f, 1.0f};
    // Eight dark copies go in before the yellow one, which must come last to lie over them.
    for (glm::vec2 step : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(0, -1),
                           glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0)})
        list.add(engine::ScreenText{place + step * outline, pixels, text, dark, engine::ScreenFont::Small});
    list.add(engine::ScreenText{place, pixels, text, yellow, engine::ScreenFont::Small});
    list.record({"floating", list.pathOf(DamageTXT->gameObject()), text, place.x, place.y, place.x + extent.x,
                 place.y + extent.y});
}

void DamageText::describe(engine::Fields& fields) const {
    fields.add("animator", animator).add("DamageTXT", DamageTXT);
}

} // namespace match
