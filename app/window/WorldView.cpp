#include "app/window/WorldView.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"
#include "platform/render/Figure.h"
#include "platform/render/ItemModel.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

engine::Camera* sceneCamera(engine::Engine& engine) {
    if (auto* main = engine.find(engine::Camera::mainName))
        if (auto* camera = main->getComponent<engine::Camera>()) return camera;
    for (auto& root : engine.activeScene().roots())
        if (root->activeInHierarchy())
            if (auto* camera = root->getComponentInChildren<engine::Camera>(); camera) return camera;
    return nullptr;
}

// The menu's models: every item model switched on outside a character, and the object that holds them.
struct MenuModels {
    std::vector<const engine::ItemModel*> models;
    engine::GameObject* holder = nullptr;
};
void collectModels(engine::GameObject& object, MenuModels& found, int depth) {
    if (!object.activeInHierarchy() || object.getComponent<engine::WorldDrawable>()) return; // a character dresses itself
    if (auto* model = object.getComponent<engine::ItemModel>()) {
        found.models.push_back(model);
        // variant -> container -> applier -> the dressed character
        engine::GameObject* holder = object.parent() ? object.parent()->parent() : nullptr;
        if (holder && holder->parent()) holder = holder->parent();
        if (!found.holder) found.holder = holder;
    }
    for (auto& child : object.children()) collectModels(*child, found, depth + 1);
}

// The slot the preview is drawn in: the widget "PreviewSlot" once the menu lays one out, else a
// rectangle in the middle of the screen.
std::array<float, 4> previewRect(engine::Engine& engine, glm::vec2 screen) {
    if (auto* slot = engine.find("PreviewSlot"))
        if (auto* placed = slot->getComponent<engine::RectTransform>()) {
            engine::Rect rect = placed->rect();
            if (rect.width() >= 8.0f && rect.height() >= 8.0f)
                return {std::max(rect.x0, 0.0f), std::max(rect.y0, 0.0f), std::min(rect.x1, screen.x),
                        std::min(rect.y1, screen.y)};
        }
    float w = screen.x * 0.26f, h = screen.y * 0.62f;
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, (screen.x + w) * 0.5f, (screen.y + h) * 0.5f};
}

// A panel that blocks touches, drawn after the preview's slot and over it, hides the preview: the
// preview is drawn over the widgets, so it would otherwise show through dialogs and shop windows.
bool previewCovered(engine::Engine& engine) {
    engine::GameObject* slotObject = engine.find("PreviewSlot");
    auto* slot = slotObject ? slotObject->getComponent<engine::RectTransform>() : nullptr;
    if (!slot) return false;
    engine::Rect area = slot->rect();
    bool passedSlot = false, covered = false;
    engine::uiLayout(engine).forEachShown([&](engine::RectTransform& widget) {
        if (&widget == slot) passedSlot = true;
        else if (passedSlot && widget.blocksTouches) {
            engine::Rect panel = widget.rect();
            if (panel.x0 < area.x1 && area.x0 < panel.x1 && panel.y0 < area.y1 && area.y0 < panel.y1) covered = true;
        }
    });
    return covered;
}

} // namespace

bool WorldView::gatherScene(int width, int height, DrawnItems& drawn) {
    list_.clear();
    engine::Camera* camera = sceneCamera(engine_);
    if (!camera) return false;
    glm::vec2 screen{float(width), float(height)};
    camera->screenSize = screen; // the camera frames the window, so its pixels are the window's
    setup_ = {camera->viewMatrix(), camera->projectionMatrix(screen.x / screen.y),
              engine::worldPosition(camera->gameObject())};
    viewport_ = {0, 0, width, height};
    engine::WorldFrame frame(list_, *camera, screen, drawn, [](const engine::GameObject& object) { return objectPath(object); },
                             engine_.time().time);
    auto drawables = shownInScene<engine::WorldDrawable>(engine_);
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](auto* a, auto* b) { return a->worldLayer() < b->worldLayer(); });
    for (auto* drawable : drawables) drawable->drawInWorld(frame);
    return true;
}

bool WorldView::gatherPreview(int width, int height, DrawnItems& drawn) {
    list_.clear();
    MenuModels found;
    for (auto& root : engine_.activeScene().roots()) collectModels(*root, found, 0);
    if (found.models.empty() || previewCovered(engine_)) return false;
    engine::FigureLook look;
    look.band = look.outfit;
    for (const auto* model : found.models) model->dress(look);
    look.band = look.outfit * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    float turn = float(std::fmod(engine_.time().time * 0.5, 2.0 * 3.14159265358979)) + 0.5f;
    glm::mat4 root = glm::rotate(glm::mat4(1.0f), turn, glm::vec3(0, 1, 0));
    engine::addFigure(list_, root, look, {});
    list_.meshes.push_back({engine::MeshShape::Cylinder, glm::scale(glm::mat4(1.0f), {1.3f, 0.04f, 1.3f}),
                            glm::vec4(0.3f, 0.32f, 0.36f, 1.0f)}); // a stand, for the shadow

    auto rect = previewRect(engine_, {float(width), float(height)});
    int w = int(rect[2] - rect[0]), h = int(rect[3] - rect[1]);
    viewport_ = {int(rect[0]), height - int(rect[3]), w, h};
    glm::vec3 eye(0.0f, 1.15f, -4.4f), centre(0.0f, 0.92f, 0.0f);
    setup_ = {glm::lookAt(eye, centre, glm::vec3(0, 1, 0)),
              glm::perspective(glm::radians(32.0f), float(w) / float(std::max(h, 1)), 0.1f, 50.0f), eye};
    DrawnItem item{"character", found.holder ? objectPath(*found.holder) : "", "preview", rect[0], rect[1], rect[2],
                   rect[3]};
    item.more = {{"side", nullptr}, {"preview", true}};
    drawn.add(std::move(item));
    return true;
}

} // namespace app
