// Thrown when a profile file is already held by another running game.
#pragma once

#include <stdexcept>

namespace engine {

class SettingsFileBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
