/*
 * Adds the track first and the coloured part over it, then records the bar's full area with its
 * value.
 */
#include "match/HudBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace match {

void drawHudBar(engine::ScreenDrawList& list, const engine::Image& fill) {
    auto* rect = fill.gameObject().getComponent<engine::RectTransform>();
    if (!rect || !fill.gameObject().activeInHierarchy()) return;
    engine::Rect area = rect->rect();
    float value = std::clamp(fill.fillAmount, 0.0f, 1.0f);
    list.add(engine::FilledRect{area, {10 / 255.0f, 12 / 255.0f, 14 / 255.0f, 200 / 255.0f}});
    // With edges at 20 and 220, a value of 0.25 fills up to 70. At 0 only the track is drawn, yet
    // the bar is still recorded.
    if (value > 0.0f) list.add(engine::FilledRect{{area.x0, area.y0, area.x0 + area.width() * value, area.y1}, fill.color});
    engine::DrawnItem item{"bar", list.pathOf(fill.gameObject()), "", area.x0, area.y0, area.x1, area.y1};
    item.more = {{"value", value}};
    list.record(std::move(item));
}

} // namespace match
