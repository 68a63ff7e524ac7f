// Thrown when a profile file is already held by another running game.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class SettingsFileBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // What the player is told: the profile, and the holder's process when it is known (the
    // browser's tabs have none).
    static SettingsFileBusy of(const std::string& profile, const std::string& holder = "") {
        return SettingsFileBusy("The profile '" + profile + "' is in use by another running game" +
                                (holder.empty() ? "" : " (process " + holder + ")") +
                                ". Close that game first, then start again.");
    }
    // A waiting browser tab's: it starts the game by itself once the other lets go.
    static SettingsFileBusy waitingFor(const std::string& profile) {
        return SettingsFileBusy("The profile '" + profile +
                                "' is in use by another running game. Close that game and this one starts by itself.");
    }
};

} // namespace engine
