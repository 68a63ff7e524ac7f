#include "app/window/HudView.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "match/AmmoCounter.h"
#include "match/DamageFlash.h"
#include "match/HealthBar.h"
#include "match/Minimap.h"
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldTransform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

using engine::character::BoxKind;

const std::array<ImU32, 4> sideColours{IM_COL32(70, 160, 255, 255), IM_COL32(240, 80, 60, 255),
                                       IM_COL32(250, 200, 40, 255), IM_COL32(170, 90, 230, 255)};

ImU32 boxColour(BoxKind kind) {
    switch (kind) {
    case BoxKind::Floor: return IM_COL32(52, 58, 50, 230);
    case BoxKind::Wall: return IM_COL32(170, 170, 180, 255);
    case BoxKind::Cover: return IM_COL32(160, 120, 80, 255);
    }
    return IM_COL32(255, 0, 255, 255);
}

ImU32 colourOf(const glm::vec4& colour) {
    auto byte = [](float part) { return int(std::clamp(part, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
}

// The arena seen from above, fitted into a rectangle: world x to the right, world z downwards.
class MapFrame {
public:
    MapFrame(const std::vector<engine::character::StaticBox*>& boxes, const engine::Rect& rect) {
        glm::vec2 low(1e9f), high(-1e9f);
        for (auto* box : boxes)
            for (glm::vec2 corner : corners(*box)) {
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
        scale_ = std::min(rect.width() / span.x, rect.height() / span.y);
        glm::vec2 middle = (low + high) * 0.5f;
        centre_ = middle;
        screenCentre_ = ImVec2((rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f);
    }
    ImVec2 operator()(glm::vec2 world) const {
        return ImVec2(screenCentre_.x + (world.x - centre_.x) * scale_,
                      screenCentre_.y + (world.y - centre_.y) * scale_);
    }
    float scale() const { return scale_; }

    static std::array<glm::vec2, 4> corners(const engine::character::StaticBox& box) {
        glm::mat4 world = engine::worldMatrix(box.gameObject());
        glm::vec3 h = box.halfExtents;
        std::array<glm::vec2, 4> found;
        int i = 0;
        for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            glm::vec4 at = world * glm::vec4(c.x * h.x, 0.0f, c.y * h.z, 1.0f);
            found[std::size_t(i++)] = {at.x, at.z};
        }
        return found;
    }

private:
    float scale_ = 1.0f;
    glm::vec2 centre_{0.0f};
    ImVec2 screenCentre_;
};

void drawMinimap(ImDrawList& draw, engine::Engine& engine, const match::Minimap& map, DrawnItems& drawn) {
    auto* rect = map.gameObject().getComponent<engine::RectTransform>();
    if (!map.Arena || !rect || rect->rect().empty()) return;
    engine::Rect area = rect->rect();
    std::vector<engine::character::StaticBox*> boxes;
    collectShown(map.Arena->gameObject(), boxes);
    if (boxes.empty()) return;
    std::stable_sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->kind < b->kind; }); // floor first
    float inset = std::min(area.width(), area.height()) * 0.05f;
    MapFrame frame(boxes, {area.x0 + inset, area.y0 + inset, area.x1 - inset, area.y1 - inset});
    draw.PushClipRect(ImVec2(area.x0, area.y0), ImVec2(area.x1, area.y1), true);
    draw.AddRectFilled(ImVec2(area.x0, area.y0), ImVec2(area.x1, area.y1), IM_COL32(10, 12, 14, 170), 6.0f);
    for (auto* box : boxes) {
        std::array<ImVec2, 4> points;
        auto corners = MapFrame::corners(*box);
        for (std::size_t i = 0; i < 4; ++i) points[i] = frame(corners[i]);
        draw.AddConvexPolyFilled(points.data(), 4, boxColour(box->kind));
    }
    for (auto* character : shownInScene<engine::character::Character>(engine)) {
        if (!character->alive()) continue;
        glm::vec3 at = character->position();
        ImVec2 dot = frame({at.x, at.z});
        float radius = std::max(3.0f, character->radius * frame.scale());
        ImU32 colour = sideColours[std::size_t(std::clamp(character->side, 0, int(sideColours.size()) - 1))];
        draw.AddCircleFilled(dot, radius, colour, 12);
        if (character == map.Player.get()) {
            glm::vec3 nose = at + character->forward() * (character->radius * 3.0f);
            draw.AddCircle(dot, radius + 2.0f, IM_COL32_WHITE, 12, 1.5f);
            draw.AddLine(dot, frame({nose.x, nose.z}), IM_COL32_WHITE, 1.5f);
        }
    }
    draw.PopClipRect();
    drawn.add({"minimap", objectPath(map.gameObject()), "", area.x0, area.y0, area.x1, area.y1});
}

// A bar: a dark track, and its image's colour from the left edge over the filled part of it.
void drawBar(ImDrawList& draw, const engine::Image& fill, DrawnItems& drawn) {
    auto* rect = fill.gameObject().getComponent<engine::RectTransform>();
    if (!rect || !fill.gameObject().activeInHierarchy()) return;
    engine::Rect area = rect->rect();
    float value = std::clamp(fill.fillAmount, 0.0f, 1.0f);
    draw.AddRectFilled(ImVec2(area.x0, area.y0), ImVec2(area.x1, area.y1), IM_COL32(10, 12, 14, 200));
    if (value > 0.0f)
        draw.AddRectFilled(ImVec2(area.x0, area.y0), ImVec2(area.x0 + area.width() * value, area.y1),
                           colourOf(fill.color));
    DrawnItem item{"bar", objectPath(fill.gameObject()), "", area.x0, area.y0, area.x1, area.y1};
    item.more = {{"value", value}};
    drawn.add(std::move(item));
}

} // namespace

void HudView::draw(DrawnItems& drawn) {
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    // The hurt flash tints the world only: drawn first, under the HUD and every control.
    for (auto* flash : shownInScene<match::DamageFlash>(engine_))
        if (flash->Flash && flash->Flash->gameObject().activeInHierarchy())
            draw.AddRectFilled(ImVec2(0.0f, 0.0f), ImGui::GetIO().DisplaySize, colourOf(flash->Flash->color));
    for (auto* bar : shownInScene<match::HealthBar>(engine_))
        if (bar->Fill) drawBar(draw, *bar->Fill, drawn);
    for (auto* ammo : shownInScene<match::AmmoCounter>(engine_))
        if (ammo->ReloadFill) drawBar(draw, *ammo->ReloadFill, drawn);
    for (auto* map : shownInScene<match::Minimap>(engine_)) drawMinimap(draw, engine_, *map, drawn);
}

} // namespace app
