/*
 * Fills a draw list, a view setup and a viewport with one of two pictures: the scene through its
 * camera, or a character preview. Both gathers write the same three members, so a picture has to
 * be read through the accessors before the next gather replaces it. A scene gather that finds no
 * camera returns after clearing the list, with setup and viewport still holding the previous
 * picture's values.
 */
#include "app/window/WorldView.h"
#include "app/window/ShownComponents.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldTransform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/FigurePreview.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

engine::Camera* sceneCamera(engine::Engine& engine) {
    if (auto* main = engine.find(engine::Camera::mainName))
        if (auto* camera = main->getComponent<engine::Camera>()) return camera;
    // The fallback looks only under active roots; the camera found by name above gets no such
    // check here.
    for (auto& root : engine.activeScene().roots())
        if (root->activeInHierarchy())
            if (auto* camera = root->getComponentInChildren<engine::Camera>(); camera) return camera;
    return nullptr;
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
    frame.listsWhatIsDrawn = listsWhatIsDrawn;
    auto drawables = shownInScene<engine::WorldDrawable>(engine_);
    // Stable, so equal layers keep the order they were found in: layers 2, 0, 2 become 0, then
    // both 2s as they stood.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](auto* a, auto* b) { return a->worldLayer() < b->worldLayer(); });
    for (auto* drawable : drawables) drawable->drawInWorld(frame);
    return true;
}

bool WorldView::gatherPreview(int width, int height, DrawnItems& drawn) {
    list_.clear();
    auto previews = shownInScene<engine::FigurePreview>(engine_);
    // The empty test comes first because front() on an empty vector is undefined.
    return !previews.empty() &&
           previews.front()->gather(width, height, list_, setup_, viewport_, drawn,
                                    [](const engine::GameObject& object) { return objectPath(object); });
}

} // namespace app
