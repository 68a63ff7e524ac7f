// The automation driver's input commands, what a person's fingers and keys would give the engine:
// "touch" sets the touches on the screen, "key" holds or lets go of a key, "axis" sets a pointer axis,
// "move" holds a move command.
// They stay as set until the next such command. Throws std::runtime_error on a malformed command.
#pragma once

#include "platform/core/Input.h"

#include <nlohmann/json.hpp>

namespace app {

nlohmann::json runInputCommand(engine::Input& input, const nlohmann::json& command);

} // namespace app
