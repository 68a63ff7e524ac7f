/*
 * Dresses a single figure from the item models found in the active scene and queues it for drawing
 * in the widget's slot. gather() first walks the scene for models and asks covered() whether a
 * panel hides the slot; if either rules the preview out, it returns false before writing to its
 * outputs. Otherwise the models dress one shared look, the figure and its stand go into the draw
 * list, and placedRect() supplies the rectangle for the viewport and the drawn-item record. Slot
 * and panel rectangles are read as the last layout left them.
 */
#include "platform/ui/FigurePreview.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Figure.h"
#include "platform/render/ItemModel.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Worn {
    std::vector<const ItemModel*> models;
    const GameObject* holder = nullptr; // the dressed character's object, for the record
};

// Returning before the recursion drops the whole subtree, so models anywhere below a WorldDrawable
// or an inactive object are not collected.
void collectWorn(const GameObject& object, Worn& found) {
    if (!object.activeInHierarchy() || object.getComponent<WorldDrawable>()) return;
    if (auto* model = object.getComponent<ItemModel>()) {
        found.models.push_back(model);
        // variant -> container -> applier -> the dressed character
        const GameObject* holder = object.parent() ? object.parent()->parent() : nullptr;
        // With fewer levels above the model, the grandparent serves as the holder, or none at all.
        if (holder && holder->parent()) holder = holder->parent();
        if (!found.holder) found.holder = holder;
    }
    for (auto& child : object.children()) collectWorn(*child, found);
}

} // namespace

Rect FigurePreview::placedRect(glm::vec2 screen) const {
    if (auto* placed = gameObject().getComponent<RectTransform>()) {
        Rect rect = placed->rect();
        // A slot under 8 pixels either way counts as not laid out yet and falls through to the
        // centred default, which on a 1920x1080 screen is about 499x670.
        if (rect.width() >= 8.0f && rect.height() >= 8.0f)
            return {std::max(rect.x0, 0.0f), std::max(rect.y0, 0.0f), std::min(rect.x1, screen.x),
                    std::min(rect.y1, screen.y)};
    }
    float w = screen.x * 0.26f, h = screen.y * 0.62f;
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, (screen.x + w) * 0.5f, (screen.y + h) * 0.5f};
}

bool FigurePreview::covered() const {
    auto* slot = gameObject().getComponent<RectTransform>();
    if (!slot) return false;
    Rect area = slot->rect();
    bool passedSlot = false, hidden = false;
    uiLayout(engine()).forEachShown([&](RectTransform& widget) {
        // Widgets are visited in draw order, so only those met after the slot can lie over it.
        // Rectangles that merely share an edge do not overlap.
        if (&widget == slot) passedSlot = true;
        else if (passedSlot && widget.blocksTouches) {
            Rect panel = widget.rect();
            if (panel.x0 < area.x1 && area.x0 < panel.x1 && panel.y0 < area.y1 && area.y0 < panel.y1) hidden = true;
        }
    });
    return hidden;
}

bool FigurePreview::gather(int width, int height, DrawList& list, ViewSetup& setup, Viewport& viewport,
                           DrawnItems& drawn, const PathOf& pathOf) const {
    Worn found;
    for (auto& root : engine().activeScene().roots()) collectWorn(*root, found);
    if (found.models.empty() || covered()) return false;
    FigureLook look;
    look.band = look.outfit;
    for (const auto* model : found.models) model->dress(look);
    // Taken again after dressing, so the band is a darker shade of the final outfit colour.
    look.band = look.outfit * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    // Half a radian a second, a full turn in about 12.6 seconds. The wrap is done in double, so
    // the angle stays precise however long the game has run.
    float turn = float(std::fmod(engine().time().time * 0.5, 2.0 * 3.14159265358979)) + 0.5f;
    glm::mat4 root = glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0, 1, 0));
    FigureMotion idle;
    idle.time = engine().time().time; // it breathes
    addFigure(list, root, look, idle);
    list.meshes.push_back({MeshShape::Cylinder, glm::scale(glm::mat4(1.0f), {1.3f, 0.04f, 1.3f}),
                           glm::vec4(0.3f, 0.32f, 0.36f, 1.0f)}); // a stand, for the shadow

    Rect rect = placedRect({float(width), float(height)});
    int w = int(rect.x1 - rect.x0), h = int(rect.y1 - rect.y0);
    // Rectangles count y from the top and the viewport from the bottom: in a window 1080 high, a
    // lower edge at 800 gives 280.
    viewport = {int(rect.x0), height - int(rect.y1), w, h};
    glm::vec3 eye(0.0f, 1.15f, -4.4f), centre(0.0f, 0.92f, 0.0f);
    setup = {glm::lookAt(eye, centre, glm::vec3(0, 1, 0)),
             glm::perspective(glm::radians(32.0f), float(w) / float(std::max(h, 1)), 0.1f, 50.0f), eye};
    DrawnItem item{"character", found.holder && pathOf ? pathOf(*found.holder) : "", "preview", rect.x0, rect.y0,
                   rect.x1, rect.y1};
    item.more = {{"side", nullptr}, {"preview", true}};
    drawn.add(std::move(item));
    return true;
}

} // namespace engine
