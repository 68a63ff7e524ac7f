/*
 * Gathers one frame's self-drawn components into a list, paints that list through ImGui and
 * reports its records to the caller. The list is a member, begun again at the engine's current
 * screen size for each draw.
 */
#include "app/window/HudView.h"
#include "app/window/ScreenPainter.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/render/ScreenDrawable.h"

#include <imgui.h>

#include <algorithm>

namespace app {

void HudView::draw(engine::DrawnItems& drawn) {
    const auto& screen = engine_.screen();
    list_.begin(screen.width, screen.height, [](const engine::GameObject& object) { return objectPath(object); });
    auto drawables = shownInScene<engine::ScreenDrawable>(engine_);
    // A stable sort, so components of equal layer keep the order in which shownInScene returned
    // them.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](auto* a, auto* b) { return a->screenLayer() < b->screenLayer(); });
    for (auto* drawable : drawables) drawable->drawOnScreen(list_);
    paintScreenList(list_, *ImGui::GetBackgroundDrawList());
    for (const engine::DrawnItem& item : list_.drawn().items()) drawn.add(item);
}

} // namespace app
