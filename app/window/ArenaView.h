// Draws the arena from above, as the arena camera frames it: floor, walls and cover, characters
// by side with their facing, shots, and the floating damage numbers.
#pragma once

#include "app/window/DrawnItems.h"

namespace engine {
class Engine;
}

namespace app {

class ArenaView {
public:
    explicit ArenaView(engine::Engine& engine) : engine_(engine) {}
    void draw(DrawnItems& drawn);

private:
    engine::Engine& engine_;
};

} // namespace app
