// What the 3D renderer draws of the loaded scene: through the scene's camera ("MainCamera", else
// the first), whatever draws itself into the world (engine::WorldDrawable: the arena's boxes, the
// shapes, the characters, the tracers), layer by layer and in hierarchy order within one, with the
// records of where they show; and, in the menu, the dressed character of the slot that shows it
// (engine::FigurePreview). It knows none of them by name.
#pragma once

#include "platform/render/DrawnItems.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

namespace engine {
class Engine;
class Camera;
} // namespace engine

namespace app {
using engine::DrawnItem;
using engine::DrawnItems;
using engine::DrawnRect;


class WorldView {
public:
    explicit WorldView(engine::Engine& engine) : engine_(engine) {}

    // The scene as its camera sees it on a screen of this size; false when the scene has no camera.
    bool gatherScene(int width, int height, DrawnItems& drawn);
    // The menu's dressed character and the rectangle it is drawn in; false when none is shown.
    bool gatherPreview(int width, int height, DrawnItems& drawn);

    bool listsWhatIsDrawn = true; // see engine::WorldFrame

    const engine::DrawList& list() const { return list_; }
    const engine::ViewSetup& setup() const { return setup_; }
    const engine::Viewport& viewport() const { return viewport_; }

private:
    engine::Engine& engine_;
    engine::DrawList list_;
    engine::ViewSetup setup_;
    engine::Viewport viewport_;
};

} // namespace app
