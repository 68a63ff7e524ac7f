// Where the player's profile lives on this machine.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/arena/profile.sqlite when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/arena/profile.sqlite. Creates the directory; throws
// std::runtime_error when no home can be found or the directory cannot be made.
std::filesystem::path defaultProfilePath();

} // namespace engine
