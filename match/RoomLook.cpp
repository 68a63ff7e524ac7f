/*
 * Translates prop kits to their text names and back through one shared table.
 */
#include "match/RoomLook.h"

#include "platform/core/EnumNames.h"

#include <array>

namespace match {

namespace {

// Kept in PropKit's order, because the enum value is the index: Harbor is 2, "harbor".
constexpr std::array<std::string_view, 5> kitNames{"yard", "warehouse", "harbor", "refinery", "citadel"};

} // namespace

std::string_view propKitName(PropKit kit) { return kitNames[std::size_t(kit)]; }

std::optional<PropKit> propKitNamed(std::string_view name) { return engine::enumNamed<PropKit>(kitNames, name); }

std::string propKitNames() { return engine::joinedNames(kitNames); }

} // namespace match
