// Draws what the scene graph holds as a person sees it: each root with widgets below it is a
// window, its active objects a tree, and each widget (text, button, slider, toggle, input field,
// image) a control that acts on the engine exactly as a touch would.
#pragma once

#include "app/window/DrawnItems.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

class SceneView {
public:
    explicit SceneView(engine::Engine& engine) : engine_(engine) {}
    void draw(DrawnItems& drawn);

private:
    void drawRoot(engine::GameObject& root, DrawnItems& drawn);
    void drawObject(engine::GameObject& object, DrawnItems& drawn);
    void drawWidgets(engine::GameObject& object, DrawnItems& drawn);

    engine::Engine& engine_;
    float nextWindowTop_ = 0.0f;
};

} // namespace app
