/*
 * Draws a top-down picture of the arena into the widget's rectangle. One MapFrame, built from the
 * arena's static boxes, turns world x and z into screen points for boxes and characters alike, so
 * the two line up. Boxes are added first and characters after them, which keeps the dots on top.
 */
#include "match/Minimap.h"

#include "match/MapFrame.h"
#include "platform/core/Fields.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace match {

namespace {

using engine::character::BoxKind;

glm::vec4 rgba(int r, int g, int b, int a = 255) { return glm::vec4(r, g, b, a) / 255.0f; }

// The sides' colours: the player's side first, then the bots' sides.
const std::array<glm::vec4, 4> sideColours{rgba(70, 160, 255), rgba(240, 80, 60), rgba(250, 200, 40),
                                           rgba(170, 90, 230)};

glm::vec4 boxColour(BoxKind kind) {
    switch (kind) {
    case BoxKind::Floor: return rgba(52, 58, 50, 230);
    case BoxKind::Wall: return rgba(170, 170, 180);
    case BoxKind::Cover: return rgba(160, 120, 80);
    }
    // Magenta shows up for a kind that none of the cases above handles.
    return rgba(255, 0, 255);
}

} // namespace

void Minimap::start() {
    if (!Arena) Arena = engine::character::Arena::of(engine());
}

void Minimap::drawOnScreen(engine::ScreenDrawList& list) const {
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    if (!Arena || !rect || rect->rect().empty()) return;
    engine::Rect area = rect->rect();
    auto boxes = Arena->gameObject().getComponentsInChildren<engine::character::StaticBox>();
    if (boxes.empty()) return;
    // The order rests on the enumerators' values, so reordering BoxKind changes what covers what;
    // the stable sort keeps boxes of one kind in hierarchy order.
    std::stable_sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->kind < b->kind; }); // floor first
    float inset = std::min(area.width(), area.height()) * 0.05f;
    MapFrame frame(boxes, {area.x0 + inset, area.y0 + inset, area.x1 - inset, area.y1 - inset});
    // Every early return stands above this push, so the clip is always popped again at the end.
    list.pushClip(area);
    list.add(engine::FilledRect{area, rgba(10, 12, 14, 170), 6.0f});
    for (auto* box : boxes) {
        engine::FilledQuad quad{{}, boxColour(box->kind)};
        auto corners = MapFrame::corners(*box);
        for (std::size_t i = 0; i < 4; ++i) quad.corners[i] = frame(corners[i]);
        list.add(quad);
    }
    for (const auto& character : Arena->characters()) {
        if (!character || !character->alive() || !character->gameObject().activeInHierarchy()) continue;
        glm::vec3 at = character->position();
        glm::vec2 dot = frame({at.x, at.z});
        // The floor of 3 keeps characters visible on a large arena: radius 0.5 at scale 4 gives 2,
        // drawn as 3.
        float radius = std::max(3.0f, character->radius * frame.scale());
        // Sides outside the table borrow its ends: side -1 gets the first colour, side 7 the last.
        list.add(engine::FilledCircle{dot, radius,
                                      sideColours[std::size_t(std::clamp(character->side, 0, int(sideColours.size()) - 1))]});
        if (character.get() == Player.get()) {
            glm::vec3 nose = at + character->forward() * (character->radius * 3.0f);
            list.add(engine::CircleOutline{dot, radius + 2.0f, glm::vec4(1.0f), 1.5f});
            list.add(engine::ScreenLine{dot, frame({nose.x, nose.z}), glm::vec4(1.0f), 1.5f});
        }
    }
    list.popClip();
    list.record({"minimap", list.pathOf(gameObject()), "", area.x0, area.y0, area.x1, area.y1});
}

void Minimap::describe(engine::Fields& fields) const { fields.add("Arena", Arena).add("Player", Player); }

} // namespace match
