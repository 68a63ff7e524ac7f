// The automation driver's finger on the laid-out screens, routed as a person's through the engine's
// event system: "tap" presses and lets go at one point, "drag" presses, moves in steps and lets go.
// Points are screen pixels from the top-left corner and must lie on the screen.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class Driver;

nlohmann::json runTapCommand(Driver& driver, const nlohmann::json& command);
nlohmann::json runDragCommand(Driver& driver, const nlohmann::json& command);

} // namespace app
