/*
 * Slides a widget up to its resting place by rewriting its anchoredPosition. onEnable() notes the
 * time and puts the widget at the start, update() advances progress by unscaled time, and place()
 * turns progress into an offset.
 */
#include "platform/ui/SlideIn.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void SlideIn::onEnable() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    // Stored only on the first showing: a later one may find the widget still displaced by an
    // unfinished slide.
    if (!rests_) restingAt_ = rect->anchoredPosition;
    rests_ = true;
    shownAt_ = engine().time().unscaledTime;
    // Without a duration the slide starts finished, so update() returns before dividing by
    // Seconds.
    progress = Seconds > 0.0f ? 0.0f : 1.0f;
    place();
}

void SlideIn::update() {
    if (progress >= 1.0f) return;
    progress = std::clamp(float(engine().time().unscaledTime - shownAt_) / Seconds, 0.0f, 1.0f);
    place();
}

// Eased out: fast at first, settling into place.
void SlideIn::place() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    float left = 1.0f - progress;
    // Halfway through the time, only 0.5 cubed, an eighth of the height, is left to go.
    float eased = left * left * left;
    float scale = 1.0f;
    if (auto* canvas = gameObject().getComponentInParent<Canvas>())
        scale = canvas->scaleFor(engine().screen().width, engine().screen().height, engine().screen().pixelRatio);
    // anchoredPosition is in reference pixels: 2160 screen pixels at scale 2 make a drop of 1080.
    float screenHigh = float(engine().screen().height) / (scale > 0.0f ? scale : 1.0f);
    rect->anchoredPosition = restingAt_ + glm::vec2(0.0f, screenHigh * eased); // reference pixels, y down
}

void SlideIn::describe(Fields& fields) const { fields.add("Seconds", Seconds).add("progress", progress); }

} // namespace engine
