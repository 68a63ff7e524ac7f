#include "match/RoomLook.h"

#include <array>

namespace match {

namespace {

constexpr std::array<std::string_view, 5> kitNames{"yard", "warehouse", "harbor", "refinery", "citadel"};

} // namespace

std::string_view propKitName(PropKit kit) { return kitNames[std::size_t(kit)]; }

std::optional<PropKit> propKitNamed(std::string_view name) {
    for (std::size_t i = 0; i < kitNames.size(); ++i)
        if (kitNames[i] == name) return PropKit(i);
    return std::nullopt;
}

std::string propKitNames() {
    std::string names;
    for (std::string_view name : kitNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace match
