/*
 * Draws the shown widgets into the frame's list, then clears the interactable mark of drawn items
 * that a touch-blocking widget covers. Blockers are gathered during drawing with the number of
 * items recorded so far, which later tells what lies beneath them.
 */
#include "platform/ui/WidgetLayer.h"

#include "platform/core/Engine.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Blocker {
    std::string path; // with a "/" at its end: its own widgets lie under it
    Rect rect;
    std::size_t drawnBefore; // the items recorded before it
};

// The control on the object draws it whole; else its widgets draw from the lowest up.
void drawWidgetsOf(ScreenDrawList& list, const RectTransform& placed) {
    std::vector<const Widget*> widgets;
    for (auto& component : placed.gameObject().components())
        if (auto* widget = dynamic_cast<const Widget*>(component.get())) {
            // The first control found draws alone; plain widgets gathered before it are dropped.
            if (widget->isControl()) return widget->drawOnScreen(list, placed);
            widgets.push_back(widget);
        }
    // Stable, so widgets of equal stack order draw in the order of their components.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](auto* a, auto* b) { return a->stackOrder() < b->stackOrder(); });
    for (auto* widget : widgets) widget->drawOnScreen(list, placed);
}

void markBlocked(DrawnItems& drawn, std::size_t first, const std::vector<Blocker>& blockers) {
    for (std::size_t i = first; i < drawn.items().size(); ++i) {
        DrawnItem& item = drawn.item(i);
        if (!item.interactable) continue;
        // An item counts as covered when its centre is, so one overlapped only at its edge stays
        // interactable.
        float x = (item.x0 + item.x1) * 0.5f;
        float y = (item.y0 + item.y1) * 0.5f;
        // A blocker with drawnBefore 5 can cover items 0 to 4 but not item 5, which was drawn
        // later.
        for (const Blocker& blocker : blockers)
            if (blocker.drawnBefore > i && !item.path.starts_with(blocker.path) && blocker.rect.contains(x, y))
                item.interactable = false;
    }
}

} // namespace

void WidgetLayer::draw(Engine& engine, ScreenDrawList& list) {
    UiLayout& layout = uiLayout(engine);
    layout.layout();
    // The list may already hold items; only those added from here on are marked.
    std::size_t first = list.drawn().items().size();
    std::vector<Blocker> blockers;
    layout.forEachShown([&](RectTransform& placed) {
        list.pushClip(placed.clipRect());
        drawWidgetsOf(list, placed);
        list.popClip();
        if (placed.blocksTouches)
            blockers.push_back({list.pathOf(placed.gameObject()) + "/", placed.visibleRect(), list.drawn().items().size()});
    });
    // Has to wait until everything is drawn, since blockers come after what they cover.
    markBlocked(list.drawn(), first, blockers);
}

} // namespace engine
