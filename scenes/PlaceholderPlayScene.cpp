// A stand-in for a play scene, so that a paid room loads something until the match's own scenes
// replace it: one label naming the scene and the rooms that play in it.
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/content/GameContent.h"

#include <string>

namespace scenes {

void buildPlaceholderPlayScene(engine::Engine& engine, const GameContent& content, int buildIndex) {
    std::string rooms;
    for (const auto& room : content.rooms)
        if (room.scene == buildIndex) rooms += (rooms.empty() ? "" : ", ") + room.RoomName;
    auto& label = engine.createObject("PlaceholderPlayScene").addComponent<engine::Text>();
    label.text = "Play scene " + std::to_string(buildIndex) + ": " + rooms;
}

} // namespace scenes
