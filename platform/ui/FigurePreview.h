// The dressed character of the shops' menu, drawn turning slowly on a stand in this widget's
// rectangle (the middle of the screen until the layout has placed it): every item model switched
// on in the loaded scene outside a character (a character dresses itself) dresses one figure, seen
// from in front. A panel that takes every touch, drawn after the slot and over it, hides the
// preview: it is drawn over the screens, so it would otherwise show through dialogs and shop windows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawnItems.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace engine {

class FigurePreview : public Component {
public:
    using PathOf = std::function<std::string(const GameObject&)>;

    // Fills the list, the view and the viewport for a window of this many pixels and records the
    // figure; false when nothing is worn or the slot is covered.
    bool gather(int width, int height, DrawList& list, ViewSetup& setup, Viewport& viewport, DrawnItems& drawn,
                const PathOf& pathOf) const;

private:
    Rect placedRect(glm::vec2 screen) const;
    bool covered() const;
};

} // namespace engine
