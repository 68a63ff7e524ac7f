// Facts about the machine the game runs on: its identifier, network reachability,
// platform and number culture. Set by the executable (or a test), read by the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Reachability { None, Carrier, LocalNetwork };
enum class PlatformKind { Desktop, Android };

std::optional<Reachability> parseReachability(std::string_view text); // "none" | "carrier" | "lan"
std::optional<PlatformKind> parsePlatform(std::string_view text);     // "desktop" | "android"
std::string_view toString(Reachability reachability);
std::string_view toString(PlatformKind platform);

struct Device {
    std::string uniqueIdentifier = "headless-device"; // stable per installation
    Reachability reachability = Reachability::LocalNetwork;
    PlatformKind platform = PlatformKind::Desktop;
    std::string culture;         // the number culture's name ("de-DE"); empty for the invariant culture
    char decimalSeparator = '.'; // the number culture's decimal separator
    bool keyboard = true;        // keys to press: a screen touched by fingers alone has none
};

// Sets the culture and the decimal separator that goes with it.
void setCulture(Device& device, const std::string& culture);

} // namespace engine
