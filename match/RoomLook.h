// How a room's arena looks, as designers write it under [rooms.look] in content/rooms.toml: the sky,
// sun and haze, the surfaces of its ground, walls and cover, and the kind of place its props make
// (crates and shelves in a warehouse, containers and bollards on a harbor ...). The look is only
// drawn: the boxes the bots, shots and paths know are the same in every room of a scene.
#pragma once

#include "platform/render/WorldLook.h"

#include <optional>
#include <string>
#include <string_view>

namespace match {

enum class PropKit { Yard, Warehouse, Harbor, Refinery, Citadel };

std::string_view propKitName(PropKit kit);
std::optional<PropKit> propKitNamed(std::string_view name); // "yard", "warehouse", ...
std::string propKitNames();

struct RoomLook {
    engine::WorldLook world;
    engine::Surface ground{{0.36f, 0.4f, 0.33f, 1.0f}};
    engine::Surface walls{{0.68f, 0.68f, 0.72f, 1.0f}};
    engine::Surface cover{{0.62f, 0.45f, 0.28f, 1.0f}};
    PropKit props = PropKit::Yard;
};

} // namespace match
