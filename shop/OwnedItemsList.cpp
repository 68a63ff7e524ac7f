/*
 * Turns ownership flags and the equipped key into one line of text per category. On enable, each
 * category that has a label gets the result of lineOf, which reads both stores afresh. A change
 * made while the list stays open therefore waits for the next enable.
 */
#include "shop/OwnedItemsList.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "profile/PlayFabLogin.h"

namespace shop {

void OwnedItemsList::onEnable() {
    for (const Category& category : Categories)
        if (category.Line) category.Line->text = lineOf(category);
}

std::string OwnedItemsList::lineOf(const Category& category) const {
    const profile::ItemCategory& row = profile::itemCategory(category.category);
    const profile::PlayFabLogin* store = profile::PlayFabLogin::find(engine());
    auto& settings = engine().settings();
    std::string equippedCode = row.equippedBy == profile::Equipped::ByCode ? settings.getString(row.equippedKey) : "";
    int equippedIndex = row.equippedBy == profile::Equipped::ByIndex ? settings.getInt(row.equippedKey) : -1;
    std::string items;
    for (std::size_t i = 0; i < category.codes.size() && i < category.names.size(); ++i) {
        // The position i is shared by codes, names and flags: a stored index of 2 marks the third
        // item.
        bool equipped = row.equippedBy == profile::Equipped::ByCode ? category.codes[i] == equippedCode
                                                                     : int(i) == equippedIndex;
        const std::vector<bool>* owned = store ? &(store->*row.flags) : nullptr;
        // With no store, or a place beyond the flags, the item counts as not owned and is listed
        // only if equipped.
        bool mine = owned && i < owned->size() && (*owned)[i];
        if (!mine && !equipped) continue;
        if (!items.empty()) items += ", ";
        items += category.names[i] + (equipped ? equippedMark : "");
    }
    return category.heading + ": " + (items.empty() ? nothingOwned : items);
}

void OwnedItemsList::describe(engine::Fields& fields) const {
    nlohmann::json lines = nlohmann::json::array();
    for (const Category& category : Categories) lines.push_back(fields.encode(category.Line));
    fields.add("Lines", nlohmann::json(lines));
}

} // namespace shop
