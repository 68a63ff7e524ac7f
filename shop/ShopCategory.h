// What tells the eight shop panels apart: the profile category they sell, the index key that Use
// writes, their save pair, when their Use/Used buttons follow the equipped key, and the few steps
// only some of them take. One row per category; ShopItemPanel runs every row through the same code.
#pragma once

#include "profile/ItemCategory.h"
#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"

#include <array>

namespace shop {

// When the Use button and the Used marker follow the equipped key: every frame (run by the list's
// ShopList), when the panel is enabled, or by the list's ControleShop.
enum class Refresh { EachFrame, OnEnable, ByController };
// Where Buy takes the balance from: always "COINS", or coinString while logged in and online.
enum class CoinSource { Coins, CoinStringWhenOnline };

struct ShopCategory {
    profile::Category category;
    const char* indexKey;                       // item index of the equipped item, written by Use
    void (profile::PlayFabLogin::*save)();      // the plain save
    void (profile::PlayFabLogin::*saveNoNet)(); // the offline save
    Refresh refresh;
    bool buyRunsUse;         // clear: a bought item stays unequipped until its Use button
    bool buyLogs;            // writes "BUY" and "False" to the log before buying
    bool revealsNoticeGroup; // after Use, the notice's parent gives way to the first child of its parent
    CoinSource coins;

    const profile::ItemCategory& item() const { return profile::itemCategory(category); }
    bool cosmetic() const { return item().equippedBy == profile::Equipped::ByCode; }
};

namespace keys = profile::keys;
using profile::Category;
using profile::PlayFabLogin;

// In the order of profile::Category.
inline constexpr std::array<ShopCategory, 8> shopCategories{{
    {Category::Skin, keys::ID0, &PlayFabLogin::SaveSkins, &PlayFabLogin::SaveSkinsNoNet, Refresh::EachFrame, false,
     true, false, CoinSource::Coins},
    {Category::Hair, keys::ID1, &PlayFabLogin::SaveHair, &PlayFabLogin::SaveHairNoNet, Refresh::EachFrame, true, false,
     false, CoinSource::CoinStringWhenOnline},
    {Category::Beard, keys::ID2, &PlayFabLogin::SaveBeard, &PlayFabLogin::SaveBeardNoNet, Refresh::EachFrame, true,
     false, false, CoinSource::Coins},
    {Category::Helmet, keys::ID3, &PlayFabLogin::SaveHelmet, &PlayFabLogin::SaveHelmetNoNet, Refresh::ByController,
     true, false, false, CoinSource::Coins},
    {Category::Acess, keys::ID4, &PlayFabLogin::SaveAcess, &PlayFabLogin::SaveAcessNoNet, Refresh::EachFrame, true,
     false, false, CoinSource::Coins},
    {Category::Pistol, keys::W0, &PlayFabLogin::SavePistol, &PlayFabLogin::SavePistolNoNet, Refresh::EachFrame, true,
     false, false, CoinSource::Coins},
    {Category::Rifle, keys::W1, &PlayFabLogin::SaveRifle, &PlayFabLogin::SaveRifleNoNet, Refresh::OnEnable, true, false,
     true, CoinSource::Coins},
    {Category::Knife, keys::W2, &PlayFabLogin::SaveKnife, &PlayFabLogin::SaveKnifeNoNet, Refresh::EachFrame, true,
     false, false, CoinSource::Coins},
}};

constexpr const ShopCategory& shopCategory(Category category) {
    return shopCategories[static_cast<std::size_t>(category)];
}

constexpr bool shopTableIsConsistent() {
    for (std::size_t i = 0; i < shopCategories.size(); ++i)
        if (static_cast<std::size_t>(shopCategories[i].category) != i) return false;
    return true;
}
static_assert(shopTableIsConsistent(), "each shop row sits at its category's place");

} // namespace shop
