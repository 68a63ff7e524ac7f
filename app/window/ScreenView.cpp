/*
 * Gathers one frame's screen items into a single list and paints it. begin must come before draw,
 * since it empties the list; records added through list() between the two are kept. In draw the
 * components go in first and the widgets after them, so the widgets cover them.
 */
#include "app/window/ScreenView.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/render/PictureShelf.h"
#include "platform/render/ScreenDrawable.h"
#include "platform/ui/WidgetLayer.h"

#include <imgui.h>

#include <algorithm>

namespace app {

ScreenView::ScreenView(engine::Engine& engine, ImFont* screenFont, const engine::PictureShelf* pictures)
    : engine_(engine), painter_(screenFont, nullptr) {
    list_.setTextMeasure(painter_.measure());
    // A texture number of zero is passed on as no picture. The lambda keeps the raw pointer, so
    // the shelf must outlive the painter's lookups.
    if (pictures)
        painter_.setPictureLookup([pictures](std::string_view name) -> std::optional<unsigned> {
            unsigned texture = pictures->texture(std::string(name));
            return texture ? std::optional<unsigned>(texture) : std::nullopt;
        });
}

void ScreenView::begin(int width, int height) {
    list_.begin(width, height, [](const engine::GameObject& object) { return objectPath(object); });
}

void ScreenView::draw() {
    auto drawables = shownInScene<engine::ScreenDrawable>(engine_);
    // A stable sort, because drawables of equal layer must keep the order shownInScene found them
    // in.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](auto* a, auto* b) { return a->screenLayer() < b->screenLayer(); });
    for (auto* drawable : drawables) drawable->drawOnScreen(list_);
    engine::WidgetLayer::draw(engine_, list_);
    painter_.paint(list_, *ImGui::GetBackgroundDrawList());
}

} // namespace app
