// The eight item categories of the profile and everything that tells them apart: settings keys,
// first-run ownership string, number of items, equipped key and its start-up default, and the
// profile store's fields that mirror them. One table; the profile's parse and save code runs over it.
#pragma once

#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

enum class Category : std::size_t { Skin, Hair, Beard, Helmet, Acess, Pistol, Rifle, Knife };

// Cosmetics are equipped by item code (a string key), weapons by item index (an int key).
enum class Equipped { ByCode, ByIndex };

struct ItemCategory {
    Category category;
    const char* ownershipKey;
    std::string_view firstRunOwnership; // a new profile owns the items marked "1"
    std::size_t items;                  // the shop list of the category has as many entries
    const char* equippedKey;
    Equipped equippedBy;
    std::string_view equippedDefault; // written at start-up when the key is absent: code, or index as text
    std::vector<bool> PlayFabLogin::*flags;
    std::string PlayFabLogin::*ownership;
    std::string PlayFabLogin::*equipped;
};

// In the order in which the profile is parsed and its ownership strings are written.
inline constexpr std::array<ItemCategory, 8> itemCategories{{
    {Category::Skin, keys::SKINSDATA, "110000000000000", 15, keys::SKIN, Equipped::ByCode, "A01", &PlayFabLogin::Skins,
     &PlayFabLogin::skinString, &PlayFabLogin::SkinAtivaString},
    {Category::Hair, keys::HAIRDATA, "11000000000000", 14, keys::HAIR, Equipped::ByCode, "E01", &PlayFabLogin::Hairs,
     &PlayFabLogin::hairString, &PlayFabLogin::HairAtivaString},
    {Category::Beard, keys::BEARDDATA, "110000000000", 12, keys::BEARD, Equipped::ByCode, "C00", &PlayFabLogin::Beards,
     &PlayFabLogin::BeardString, &PlayFabLogin::BeardAtivaString},
    {Category::Helmet, keys::HELMETDATA, "110000000000000000000000000000000", 33, keys::HELMET, Equipped::ByCode, "B00",
     &PlayFabLogin::Helmets, &PlayFabLogin::helmetString, &PlayFabLogin::HelmetAtivaString},
    {Category::Acess, keys::ACESSDATA, "110", 3, keys::ACESS, Equipped::ByCode, "D00", &PlayFabLogin::Acess,
     &PlayFabLogin::AcessString, &PlayFabLogin::AcessAtivaString},
    {Category::Pistol, keys::PISTOLDATA, "100000000000", 12, keys::PISTOLATIVA, Equipped::ByIndex, "0",
     &PlayFabLogin::Pistols, &PlayFabLogin::PistolString, &PlayFabLogin::PistolAtiva},
    {Category::Rifle, keys::RIFLEDATA, "100000000000000000000000000000000", 33, keys::RIFLEATIVA, Equipped::ByIndex,
     "0", &PlayFabLogin::Rifles, &PlayFabLogin::RifleString, &PlayFabLogin::RifleAtiva},
    {Category::Knife, keys::KNIFEDATA, "10000", 5, keys::KNIFEATIVA, Equipped::ByIndex, "0", &PlayFabLogin::Knifes,
     &PlayFabLogin::KnifeString, &PlayFabLogin::KnifeAtiva},
}};

constexpr const ItemCategory& itemCategory(Category category) {
    return itemCategories[static_cast<std::size_t>(category)];
}

constexpr bool tableIsConsistent() {
    for (std::size_t i = 0; i < itemCategories.size(); ++i)
        if (static_cast<std::size_t>(itemCategories[i].category) != i ||
            itemCategories[i].firstRunOwnership.size() != itemCategories[i].items)
            return false;
    return true;
}
static_assert(tableIsConsistent(),
              "each row sits at its category's place and its first-run string has one digit per item");

} // namespace profile
