// Draws what the scene graph holds as a person sees it: each root with widgets below it is a
// window, its active objects a tree, and each widget (text, button, slider, toggle, input field,
// image) a control that acts on the engine exactly as a touch would. It is F1's inspector: the
// screens are drawn by the widgets themselves, and no window of this view shows without F1.
#pragma once

#include "platform/render/DrawnItems.h"

#include <imgui.h>

#include <map>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {
using engine::DrawnItem;
using engine::DrawnItems;
using engine::DrawnRect;


class SceneView {
public:
    explicit SceneView(engine::Engine& engine) : engine_(engine) {}
    // Every widget, each recorded into `drawn` where its control stands in the inspector.
    void draw(DrawnItems& drawn);

private:
    void drawRoot(engine::GameObject& root, DrawnItems& drawn);
    void beginWindow(const std::string& title, const std::string& id);
    void endWindow(const std::string& id);
    void drawObject(engine::GameObject& object, DrawnItems& drawn, const std::string* label = nullptr);
    void drawWidgets(engine::GameObject& object, DrawnItems& drawn);

    struct Layout {
        float x, y, columnWidth;
    };
    engine::Engine& engine_;
    Layout layout_{0.0f, 0.0f, 0.0f};
    std::map<std::string, ImVec2> sizes_; // each window's size in the previous frame, by object path
};

} // namespace app
