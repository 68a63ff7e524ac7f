#include "scenes/Dialogs.h"

#include "platform/audio/MusicPlayer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"

namespace scenes {

engine::GameObject& makeDialog(engine::Engine& engine, engine::GameObject& panel, glm::vec2 frameSize) {
    panel.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    panel.addComponent<engine::Canvas>().sortOrder = dialogSortOrder; // over every screen of its scene
    auto& rect = engine::fillParent(panel);
    rect.blocksTouches = true;
    rect.ignoresSafeArea = true;
    panel.addComponent<engine::QuietsMusic>(); // the music steps back while the dialog asks
    engine::GameObject& frame = engine.createObject("Frame", &panel);
    frame.addComponent<engine::Image>().color = {0.13f, 0.15f, 0.2f, 1.0f}; // nothing under it shows through
    placeCentred(frame, {0.0f, 0.0f}, frameSize);
    return frame;
}

void placeCentred(engine::GameObject& object, glm::vec2 at, glm::vec2 size) {
    engine::placeAt(object, {0.5f, 0.5f}, at, size);
}

} // namespace scenes
