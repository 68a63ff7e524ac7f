/*
 * Translates reachability and platform to and from their text forms and keeps a device's culture
 * and separator in step. The parsers match exact lower-case words and answer nothing for others.
 */
#include "platform/core/Device.h"

#include "platform/core/Culture.h"

namespace engine {

std::optional<Reachability> parseReachability(std::string_view text) {
    if (text == "none") return Reachability::None;
    if (text == "carrier") return Reachability::Carrier;
    if (text == "lan") return Reachability::LocalNetwork;
    return std::nullopt;
}

std::optional<PlatformKind> parsePlatform(std::string_view text) {
    if (text == "desktop") return PlatformKind::Desktop;
    if (text == "android") return PlatformKind::Android;
    return std::nullopt;
}

std::string_view toString(Reachability reachability) {
    switch (reachability) {
    case Reachability::None: return "none";
    case Reachability::Carrier: return "carrier";
    case Reachability::LocalNetwork: return "lan";
    }
    // Reached only by a value outside the enumerators, which is then reported like no connection.
    return "none";
}

void setCulture(Device& device, const std::string& culture) {
    // Expects the normal form that parseCultureName() gives, because the separator is looked up by
    // exact text.
    device.culture = culture;
    device.decimalSeparator = decimalSeparatorOf(culture);
}

std::string_view toString(PlatformKind platform) { return platform == PlatformKind::Android ? "android" : "desktop"; }

} // namespace engine
