// "My items": what the player owns, one line per category in the shop menu's order, each item by
// its shop name and the equipped one marked ("Knives: Field Knife (equipped), Combat Knife"). A
// cosmetic can be worn without being owned; such an equipped item is listed, marked, as well.
// The lines are written each time the list is shown, from the profile store and the equipped keys.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"
#include "profile/ItemCategory.h"

#include <string>
#include <vector>

namespace shop {

class OwnedItemsList : public engine::Behaviour {
public:
    struct Category {
        profile::Category category;
        std::string heading;            // "Knives"
        std::vector<std::string> codes; // in shop order: an item's place is its item index
        std::vector<std::string> names; // the shop's name of each item
        engine::Ref<engine::Text> Line;
    };
    static constexpr char equippedMark[] = " (equipped)";
    static constexpr char nothingOwned[] = "-";

    std::vector<Category> Categories;

    // One category's line from the profile store and the settings store.
    std::string lineOf(const Category& category) const;

    void describe(engine::Fields& fields) const override;

protected:
    void onEnable() override;
};

} // namespace shop
