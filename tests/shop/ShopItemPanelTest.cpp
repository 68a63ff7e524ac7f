// The shop item panels through the engine: what an opened list shows, buying and using in every
// category, the saves chosen by log-in state and reachability, the buttons that follow the equipped
// key, the helmet list's controller, the rifle's notice, the hair panel's coin source, and items
// that have no place in their category.
#include "ShopTestScene.h"
#include "profile/ProfileTestGame.h"

#include "profile/ItemCategory.h"

#include <gtest/gtest.h>

#include <climits>

using namespace shop_testing;
using profile::Category;
using profile_testing::Prefs;
using profile_testing::ProfileTestGame;

namespace {

// Drives one category's list in a running game. The constructor builds the scene and steps once,
// so the profile store is ready before a test changes it; tests then call open() and act on panels
// by index. The helpers hide the difference between weapons, equipped by number, and cosmetics,
// equipped by code, so one test body can serve all eight categories.
class Shop {
public:
    Shop(Category category, Prefs stored = {}, std::size_t items = 3)
        : category_(category), game(std::move(stored), [=](Engine& e) { buildShop(e, category, items); }) {
        game.engine().step();
    }

    void open() { root("Shop").setActive(true); }
    void close() { root("Shop").setActive(false); }
    GameObject& root(const char* name) { return *game.engine().activeScene().findRoot(name); }
    GameObject& node(std::size_t i) { return *root("Shop").findChild("Items")->child(i); }
    // Each node under Items holds its panel as child 0. The lookup goes through the base type, so
    // the same call reaches the panel class of any category.
    shop::ShopItemPanel& panel(std::size_t i) { return *node(i).child(0)->getComponent<shop::ShopItemPanel>(); }
    GameObject& part(std::size_t i, const char* name) { return *node(i).child(0)->findChild(name); }
    bool shown(std::size_t i, const char* name) { return part(i, name).activeSelf(); }
    // Needs both buttons to agree. A false result therefore also covers a panel with both shown or
    // both hidden, not just one that offers Use.
    bool equippedShown(std::size_t i) { return panel(i).Btn_Used->activeSelf() && !panel(i).Btn_Use->activeSelf(); }
    // Finds the text by position, not by name: label(2, "PanelBuy", 0, 3) is the fourth child of
    // the first child of item 2's PanelBuy. Reordering children in the scene breaks these lookups.
    std::string label(std::size_t i, const char* sub, std::size_t child, std::size_t grandchild) {
        return part(i, sub).child(child)->child(grandchild)->getComponent<engine::Text>()->text;
    }
    int coins() { return game.settings().getInt("COINS"); }
    // The category table holds a pointer to the store's flags member, which is applied to the live
    // store here. The index must lie within that category's flags.
    bool owned(std::size_t i) { return (game.store().*profile::itemCategory(category_).flags)[i]; }
    const char* equippedKey() { return profile::itemCategory(category_).equippedKey; }
    // Gives both kinds of key as text, comparable with equippedValueOf: item 2 is "B02" for a
    // helmet and "2" for a knife. An absent weapon key reads as "0".
    std::string equipped() {
        auto& settings = game.settings();
        return isCosmetic() ? settings.getString(equippedKey()) : std::to_string(settings.getInt(equippedKey()));
    }
    std::string equippedValueOf(std::size_t i) { return isCosmetic() ? itemCode(category_, i) : std::to_string(i); }
    bool isCosmetic() { return profile::itemCategory(category_).equippedBy == profile::Equipped::ByCode; }
    GameObject& nomoney() { return root("PanelNomoney"); }
    std::string nomoneyPrice() { return nomoney().findChild("Valor")->getComponent<engine::Text>()->text; }
    GameObject& notice() { return *root("Notices").findChild("NoticeGroup")->findChild("ChangeNotification"); }

    Category category_;
    ProfileTestGame game;
};

// Expected behaviour per category, spelled out here so that the tests do not take these answers
// from the category table they exercise.
struct Row {
    const char* name;
    Category category;
    bool cosmetic;
    // False for Skin alone: buying a skin adds it to the profile but leaves the equipped one, its
    // index key and the notice untouched.
    bool buyEquips;
    const char* indexKey;
    // Holds one digit per item, in item order, with "1" for an owned item.
    const char* ownershipKey;
};
const Row rows[] = {
    {"Knife", Category::Knife, false, true, "W2", "KNIFEDATA"},
    {"Pistol", Category::Pistol, false, true, "W0", "PISTOLDATA"},
    {"Rifle", Category::Rifle, false, true, "W1", "RIFLEDATA"},
    {"Skin", Category::Skin, true, false, "ID0", "SKINSDATA"},
    {"Helmet", Category::Helmet, true, true, "ID3", "HELMETDATA"},
    {"Beard", Category::Beard, true, true, "ID2", "BEARDDATA"},
    {"Acess", Category::Acess, true, true, "ID4", "ACESSDATA"},
    {"Hair", Category::Hair, true, true, "ID1", "HAIRDATA"},
};

class EveryShop : public ::testing::TestWithParam<Row> {};
INSTANTIATE_TEST_SUITE_P(Categories, EveryShop, ::testing::ValuesIn(rows),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_P(EveryShop, OpeningTheListFillsTheLabelsAndShowsUseForOwnedItemsAndEveryCosmetic) {
    Shop shop(GetParam().category); // a new profile owns item 0 of every category and item 1 of cosmetics
    shop.open();
    EXPECT_EQ(shop.label(2, "PanelUse", 2, 2), "Item " + itemCode(GetParam().category, 2));
    EXPECT_EQ(shop.label(2, "panelConfirm", 3, 0), "Item " + itemCode(GetParam().category, 2));
    EXPECT_EQ(shop.label(2, "panelConfirm", 2, 0), "300");
    EXPECT_EQ(shop.label(2, "PanelBuy", 0, 3), "300");
    EXPECT_EQ(shop.label(2, "PanelBuy", 1, 2), "Item " + itemCode(GetParam().category, 2));
    for (std::size_t i = 0; i < 3; ++i) {
        // Weapons offer Use only for the owned item 0. Cosmetics offer it for all three, including
        // item 2, which a new profile does not own, so a visible PanelUse is no proof of
        // ownership.
        bool useShown = GetParam().cosmetic || i == 0;
        EXPECT_EQ(shop.shown(i, "PanelUse"), useShown) << "item " << i;
        EXPECT_EQ(shop.shown(i, "PanelBuy"), !useShown) << "item " << i;
    }
    EXPECT_EQ(shop.panel(0).PC.get(), &shop.game.store());
    EXPECT_EQ(shop.game.errors, std::vector<std::string>{});
}

TEST_P(EveryShop, BuyingAtExactlyThePriceLeavesNoCoinsAndEquipsUnlessItIsASkin) {
    const Row& row = GetParam();
    Shop shop(row.category, {{"COINS", 300}});
    shop.open();
    // Opened by hand so that finding it hidden afterwards can only be the work of Buy.
    shop.part(2, "panelConfirm").setActive(true);
    std::string before = shop.equipped();
    shop.panel(2).Buy();

    EXPECT_EQ(shop.coins(), 0);
    EXPECT_EQ(shop.game.store().coinString, "0");
    EXPECT_EQ(shop.panel(2).AtualCoins, 0);
    EXPECT_TRUE(shop.owned(2));
    // A new profile owns cosmetics 0 and 1, so adding item 2 gives "111". It owns only weapon 0,
    // which gives "101".
    EXPECT_EQ(shop.game.settings().getString(row.ownershipKey).substr(0, 3), row.cosmetic ? "111" : "101");
    EXPECT_FALSE(shop.shown(2, "panelConfirm"));
    EXPECT_TRUE(shop.shown(2, "PanelUse"));
    EXPECT_FALSE(shop.shown(2, "PanelBuy"));
    EXPECT_FALSE(shop.nomoney().activeSelf());
    EXPECT_EQ(shop.equipped(), row.buyEquips ? shop.equippedValueOf(2) : before);
    EXPECT_EQ(shop.game.settings().hasKey(row.indexKey), row.buyEquips);
    EXPECT_EQ(shop.notice().activeSelf(), row.buyEquips);
    EXPECT_EQ(shop.game.settings().getInt("SAVENONET"), 1) << "the last save after paying is the offline one";
    EXPECT_EQ(shop.game.errors, std::vector<std::string>{});
}

TEST_P(EveryShop, OneCoinShortShowsOnlyTheNotEnoughCoinsPanelWithTheFullPrice) {
    const Row& row = GetParam();
    // One below the price of 300. Together with the previous test, where exactly 300 is enough,
    // this pins the boundary of the price check.
    Shop shop(row.category, {{"COINS", 299}});
    shop.open();
    shop.part(2, "panelConfirm").setActive(true);
    std::string before = shop.equipped();
    // Read after the list has opened, so defaults written during start-up are already in it and
    // any difference must come from Buy.
    std::string ownership = shop.game.settings().getString(row.ownershipKey);
    shop.panel(2).Buy();

    EXPECT_TRUE(shop.nomoney().activeSelf());
    EXPECT_EQ(shop.nomoneyPrice(), "300");
    EXPECT_EQ(shop.coins(), 299);
    EXPECT_FALSE(shop.owned(2));
    EXPECT_EQ(shop.game.settings().getString(row.ownershipKey), ownership);
    EXPECT_EQ(shop.equipped(), before);
    EXPECT_FALSE(shop.game.settings().hasKey(row.indexKey));
    EXPECT_TRUE(shop.shown(2, "panelConfirm")) << "the confirmation keeps its state";
    EXPECT_FALSE(shop.notice().activeSelf());
}

TEST_P(EveryShop, UseEquipsTheItemMirrorsItInTheProfileAndPlaysTheNotice) {
    const Row& row = GetParam();
    Shop shop(row.category);
    shop.open();
    shop.panel(1).Use();
    EXPECT_EQ(shop.equipped(), shop.equippedValueOf(1));
    // The store mirrors the equipped item as text for weapons too, so a knife appears as "1" here
    // while its preference is an integer.
    EXPECT_EQ(shop.game.store().*profile::itemCategory(row.category).equipped, shop.equippedValueOf(1));
    EXPECT_EQ(shop.game.settings().getInt(row.indexKey), 1);
    EXPECT_TRUE(shop.notice().activeSelf());
    EXPECT_EQ(shop.notice().getComponent<engine::Animator>()->playCount(), 1);
    EXPECT_EQ(shop.game.settings().getInt("SAVENONET"), 0) << "online: the plain save comes last";
}

TEST_P(EveryShop, AnItemBeyondItsCategorysFlagsIsNeitherBoughtNorUsedAndReportedOnce) {
    const Row& row = GetParam();
    std::size_t items = profile::itemCategory(row.category).items;
    // One panel more than the category has flags. Panels count from 0, so the extra one has index
    // items, the first without a place, and items - 1 is the last valid one.
    Shop shop(row.category, {{"COINS", 1'000'000}}, items + 1);
    // Clears the record of written keys before the list opens, so the empty commit expected below
    // covers opening as well as the three calls.
    shop.game.markEveryKeyUnwritten();
    shop.open();
    shop.panel(items).Buy();
    shop.panel(items).Use();
    shop.panel(items).Buy();
    // Lets a frame pass so that any pending write would be committed and show up in the check that
    // follows.
    shop.game.engine().step();

    EXPECT_EQ(shop.game.keysOfLastCommit(), std::vector<std::string>{}) << "nothing is paid, equipped or saved";
    EXPECT_FALSE(shop.nomoney().activeSelf());
    EXPECT_FALSE(shop.notice().activeSelf());
    ASSERT_EQ(shop.game.errors.size(), 1u);
    EXPECT_NE(shop.game.errors[0].find("beyond"), std::string::npos) << shop.game.errors[0];
    shop.panel(items - 1).Use();
    EXPECT_EQ(shop.equipped(), shop.equippedValueOf(items - 1)) << "the last item that has a place still works";
}

struct SaveCase {
    const char* name;
    bool loggedIn;
    engine::Reachability reachability;
    // The plain save leaves "SETADO" and "0" here, while the offline save logs nothing. An empty
    // list therefore means that the plain save did not run.
    std::vector<std::string> log; // what the saves write to the log
    int saveNoNet;                // "SAVENONET" afterwards
};

class UseSaves : public ::testing::TestWithParam<SaveCase> {};
INSTANTIATE_TEST_SUITE_P(
    States, UseSaves,
    ::testing::Values(SaveCase{"LoggedOutOnline", false, engine::Reachability::LocalNetwork, {"SETADO", "0"}, 0},
                      SaveCase{"LoggedOutOffline", false, engine::Reachability::None, {}, 1},
                      SaveCase{"LoggedInOnCarrier", true, engine::Reachability::Carrier, {"SETADO", "0"}, 0},
                      SaveCase{"LoggedInOffline", true, engine::Reachability::None, {}, 1}),
    [](const auto& each) { return std::string(each.param.name); });

// Logged out, Use saves offline first and then chooses by reachability. LoggedOutOnline thus ends
// with SAVENONET at 0 from the plain save, yet XP is 77 from the offline one. LoggedInOnCarrier
// runs only the plain save, so XP stays 40.
TEST_P(UseSaves, UseSavesOfflineWhenLoggedOutAndThenByTheInternetsReach) {
    Shop shop(Category::Knife, {{"XP", 40}, {"LEVEL", 2}, {"SKINSDATA", "1"}});
    shop.game.store().Loggedin = GetParam().loggedIn;
    // Differs from the stored 40 and lives only in memory, so the preference changes to 77 only if
    // a save copies it out.
    shop.game.store().XP = 77;
    shop.game.engine().device().reachability = GetParam().reachability;
    shop.open();
    // Throws away what loading and opening logged, leaving only the lines that Use adds.
    shop.game.engine().log().takeNew();
    shop.panel(0).Use();
    EXPECT_EQ(shop.game.engine().log().takeNew(), GetParam().log);
    EXPECT_EQ(shop.game.settings().getInt("SAVENONET"), GetParam().saveNoNet);
    bool offlineSaveRan = !GetParam().loggedIn || GetParam().reachability == engine::Reachability::None;
    EXPECT_EQ(shop.game.settings().getInt("XP"), offlineSaveRan ? 77 : 40) << "only the offline save writes XP";
}

TEST(ShopButtons, EachFramePanelsFollowTheEquippedKeyFromTheNextFrameAndTheRifleOnlyWhenOpened) {
    for (Category category : {Category::Knife, Category::Rifle}) {
        Shop shop(category); // a new profile: the first weapon of each category is equipped
        shop.open();
        shop.game.engine().step(); // the knife's first refresh; the rifle's ran when the list opened
        EXPECT_TRUE(shop.equippedShown(0));
        EXPECT_FALSE(shop.equippedShown(2));
        // Written straight to the preferences, bypassing Use, so a panel can learn of it only by
        // reading the key itself.
        shop.game.settings().setInt(profile::itemCategory(category).equippedKey, 2);
        shop.game.engine().step();
        // The knife panels read the key again in the next frame and move to item 2. The rifle
        // panels keep showing item 0 until the list is closed and reopened.
        bool follows = category == Category::Knife;
        EXPECT_EQ(shop.equippedShown(2), follows);
        EXPECT_EQ(shop.equippedShown(0), !follows);
        shop.close();
        shop.open();
        shop.game.engine().step();
        EXPECT_TRUE(shop.equippedShown(2)) << "reopened, every panel shows the key again";
    }
}

TEST(ShopButtons, APanelEnabledOnItsOwnIsSetOnTheNextFrameThoughNothingWasWritten) {
    Shop shop(Category::Pistol);
    shop.open();
    shop.game.engine().step();
    // Switched off before the key changes, so this panel misses the refresh that takes the
    // equipped mark off item 0.
    shop.node(2).child(0)->setActive(false);
    shop.game.settings().setInt("PISTOLATIVA", 2);
    shop.game.engine().step();
    EXPECT_FALSE(shop.equippedShown(0));
    // The key has not changed since the last refresh, so a list that reacted only to key changes
    // would leave this panel stale. It must also notice that a panel was enabled.
    shop.node(2).child(0)->setActive(true);
    EXPECT_FALSE(shop.equippedShown(2)) << "as authored until the list's next frame";
    shop.game.engine().step();
    EXPECT_TRUE(shop.equippedShown(2));
}

// No frame is stepped between Use and the checks: the helmet controller has to update all four
// panels within the call, unlike the knife's, which wait for the next frame.
TEST(HelmetList, UsingOneHelmetFlipsEveryHelmetPanelsButtonsAtOnce) {
    Shop shop(Category::Helmet, {}, 4);
    shop.open();
    EXPECT_TRUE(shop.equippedShown(0)) << "a new profile wears \"B00\"";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(shop.equippedShown(i));
    shop.panel(3).Use();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shop.equippedShown(i), i == 3) << "helmet " << i;
    EXPECT_EQ(shop.game.settings().getString("HELMET"), "B03");
    EXPECT_EQ(shop.game.settings().getInt("ID3"), 3);
}

TEST(HelmetList, AHelmetPanelNoControllerBoundStillEquipsAndSaves) {
    Shop shop(Category::Helmet);
    // The cast is valid only because the Helmet category builds its panels as ShopSkin_B; with
    // another category it would be undefined behaviour.
    auto& panel = static_cast<shop::ShopSkin_B&>(shop.panel(2));
    shop.open();
    // Cleared after opening, so nothing done while the list opens can set it again before Use
    // runs.
    panel.Controle = nullptr;
    shop.game.markEveryKeyUnwritten();
    panel.Use();
    EXPECT_EQ(shop.game.settings().getString("HELMET"), "B02");
    EXPECT_FALSE(shop.equippedShown(2)) << "nothing refreshed the buttons";
    shop.game.engine().step();
    EXPECT_FALSE(shop.game.keysOfLastCommit().empty());
}

// The notice's own flag is on while its parent group is off, so it is not active in the scene;
// what the rifle brings up instead is "First", the group's sibling under Notices.
TEST(RifleNotice, UsingARifleHidesTheNoticesGroupAndShowsTheFirstChildAboveIt) {
    Shop shop(Category::Rifle);
    shop.open();
    shop.panel(1).Use();
    EXPECT_FALSE(shop.root("Notices").findChild("NoticeGroup")->activeSelf());
    EXPECT_TRUE(shop.root("Notices").findChild("First")->activeSelf());
    EXPECT_TRUE(shop.notice().activeSelf()) << "the notice itself is shown, inside its hidden group";
}

// The balance is held twice, as the COINS preference and as the store's coinString. Most rows make
// the two disagree, so the outcome reveals which one the hair panel used.
struct HairCase {
    const char* name;
    bool loggedIn;
    engine::Reachability reachability;
    int coins;
    std::string coinString;
    bool bought;
    bool nomoney;
    int coinsAfter;
};

// The price is 300. Online, COINS 0 with "300" buys, while 500 with "299" is refused without the
// panel, since that appears only when COINS is short too. Logged out, 299 is refused and the panel
// shown, whatever "9999" says.
class HairBuy : public ::testing::TestWithParam<HairCase> {};
INSTANTIATE_TEST_SUITE_P(Sources, HairBuy,
                         ::testing::Values(HairCase{"OnlineDecidesOnCoinString", true,
                                                    engine::Reachability::LocalNetwork, 0, "300", true, false, 0},
                                           HairCase{"OnlineShortOnBothShowsThePanel", true,
                                                    engine::Reachability::LocalNetwork, 299, "299", false, true, 299},
                                           HairCase{"OnlineShortOnCoinStringOnlyShowsNothing", true,
                                                    engine::Reachability::LocalNetwork, 500, "299", false, false, 500},
                                           HairCase{"OnlineWithNoNumberChargesNothing", true,
                                                    engine::Reachability::LocalNetwork, 500, "5x0", false, false, 500},
                                           HairCase{"OfflineDecidesOnCoins", true, engine::Reachability::None, 300, "0",
                                                    true, false, 0},
                                           HairCase{"LoggedOutShortShowsThePanel", false,
                                                    engine::Reachability::LocalNetwork, 299, "9999", false, true, 299}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_P(HairBuy, TheHairPanelTakesItsBalanceFromCoinStringOnlyWhenLoggedInAndOnline) {
    const HairCase& each = GetParam();
    Shop shop(Category::Hair, {{"COINS", each.coins}});
    shop.game.store().Loggedin = each.loggedIn;
    // Set once the game has started, so it replaces the value the store derived while loading and
    // can differ from COINS.
    shop.game.store().coinString = each.coinString;
    shop.game.engine().device().reachability = each.reachability;
    shop.open();
    shop.panel(2).Buy();
    EXPECT_EQ(shop.owned(2), each.bought);
    EXPECT_EQ(shop.nomoney().activeSelf(), each.nomoney);
    EXPECT_EQ(shop.coins(), each.coinsAfter);
    if (each.bought) {
        // Both buying rows end at zero: online 300 is taken from coinString, offline from COINS,
        // and the result is written to both.
        EXPECT_EQ(shop.game.store().coinString, "0");
        EXPECT_EQ(shop.game.settings().getString("HAIR"), "E02");
    }
    // Text that is not a number, such as "5x0", refuses the purchase and reports one error; every
    // other row must stay silent.
    EXPECT_EQ(shop.game.errors.size(), each.coinString == "5x0" ? 1u : 0u);
}

TEST(ShopCoins, ABalanceNeverWrapsPastTheLimitsOf32Bits) {
    Shop shop(Category::Knife, {{"COINS", INT_MAX}});
    shop.open();
    // Paying -1 adds a coin, and INT_MAX + 1 does not fit in 32 bits. The balance must stay at
    // INT_MAX in both the preference and coinString instead of turning negative.
    shop.panel(2).Valor = -1; // a price no content table lets through
    shop.panel(2).Buy();
    EXPECT_EQ(shop.coins(), INT_MAX);
    EXPECT_EQ(shop.game.store().coinString, std::to_string(INT_MAX));
}

} // namespace
