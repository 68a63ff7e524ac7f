// The menu's shops as authored from the content tables: one item node per item in shop order with
// its price and name, the models named by the same codes, the preview of a fresh profile, and the
// open and close buttons running the panels' and appliers' enable steps as a person's taps do.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"
#include "support/SceneHelpers.h"
#include "support/TestScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Vibration.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ItemModel.h"
#include "platform/render/ItemPicture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"
#include "profile/ItemCategory.h"
#include "shop/ControleShop.h"
#include "shop/ShopPanels.h"
#include "shop/SkinControllers.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::Engine;
using engine::GameObject;
using profile::Category;

namespace {

using testing_support::menuOfBuiltInContent;


// Opens the menu built from the game's content and checks its shops against that same content.
// Expected codes, names, prices and weapon figures are read from the content tables, while the
// shown ones come from the scene's objects, found by path. Tests then tap through opening a list,
// using or buying an item and closing it, and follow the effect into the settings, the character
// preview, the notice, the sound and vibration records and the list of owned items. A frame is
// stepped between opening a list and tapping a card in it.
class MenuShops : public ::testing::Test {
protected:
    // The one frame starts the menu's objects, so tests begin with a profile and a preview already
    // set up.
    MenuShops() : game(testing_support::scenesOf({menuOfBuiltInContent}), options()) { game.step(); }

    // Follows the names from a root of the active scene down through the children and gives null
    // at the first one missing. Hidden objects have to be found too, since tests read panels and
    // models under closed windows.
    GameObject* at(const std::string& path) {
        std::stringstream segments(path);
        std::string name;
        std::getline(segments, name, '/');
        GameObject* found = game.activeScene().findRoot(name);
        while (found && std::getline(segments, name, '/')) found = found->findChild(name);
        return found;
    }
    // A button under a closed window counts as out of reach, so a test has to open the windows in
    // the order a person would. A failed assertion ends this helper but not the test that called
    // it.
    void click(const std::string& path) {
        ASSERT_TRUE(at(path) && at(path)->activeInHierarchy()) << path;
        at(path)->getComponent<engine::Button>()->click();
    }
    // Lists hidden children as well and keeps their order, so comparing with the content's codes
    // checks the count, the names and the shop order in one go.
    std::vector<std::string> names(const std::string& path) {
        std::vector<std::string> found;
        for (auto& child : at(path)->children()) found.push_back(child->name());
        return found;
    }
    // Looks at each child's own switch and not at its parents. This lets a test read which model
    // the preview has chosen even while the whole preview is hidden behind an open list.
    std::vector<std::string> shown(const std::string& path) {
        std::vector<std::string> found;
        for (auto& child : at(path)->children())
            if (child->activeSelf()) found.push_back(child->name());
        return found;
    }
    static std::vector<std::string> codes(Category category) {
        std::vector<std::string> found;
        for (auto& item : scenes::builtInContent()->items(category).items) found.push_back(item.code);
        return found;
    }

    // Must stay above the engine: the sink writes here, so the list has to be built first and
    // destroyed last.
    std::vector<std::string> errors;
    Engine game;

private:
    engine::EngineOptions options() {
        engine::EngineOptions made;
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

// Ties a shop window to its category and to the place of that category's models, so one loop can
// check all the shops alike. A new shop needs a row here to be covered.
struct ListCase {
    const char* window;
    Category category;
    const char* models; // where the preview keeps the category's models
};
const ListCase lists[] = {
    {"KnifeShop", Category::Knife, "WeaponsController/KnifeSide"},
    {"PistolShop", Category::Pistol, "WeaponsController/PistolSide"},
    {"RifleShop", Category::Rifle, "WeaponsController/RifleSide"},
    {"SkinShop", Category::Skin, "SkinControllerA/A_Characters"},
    {"HelmetShop", Category::Helmet, "SkinControllerB/B_Characters"},
    {"BeardShop", Category::Beard, "SkinControllerC/C_Characters"},
    {"AcessShop", Category::Acess, "SkinControllerD/D_Characters"},
    {"HairShop", Category::Hair, "SkinControllerE/E_Characters"},
};

TEST_F(MenuShops, EveryListAndItsModelsHoldTheContentsItemsInShopOrderWithTheirPricesAndNames) {
    for (const ListCase& list : lists) {
        std::string items = std::string("Canvas/Shops/") + list.window + "/Items";
        EXPECT_EQ(names(items), codes(list.category)) << list.window;
        // The comparison above takes the count from the content; this one takes it from the
        // profile's own category table, so the two tables cannot drift apart unnoticed.
        EXPECT_EQ(names(items).size(), profile::itemCategory(list.category).items) << list.window;
        EXPECT_EQ(names(std::string("Canvas/Shops/ShopMenu/Character/") + list.models), codes(list.category));
        const auto& records = scenes::builtInContent()->items(list.category).items;
        for (std::size_t i = 0; i < records.size(); ++i) {
            auto* panel = at(items + "/" + records[i].code + "/Panel")->getComponent<shop::ShopItemPanel>();
            ASSERT_NE(panel, nullptr);
            // Compares addresses: the panel must refer to the shared row of its category, and an
            // equal copy would fail.
            EXPECT_EQ(&panel->shopRow(), &shop::shopCategory(list.category));
            EXPECT_EQ(panel->Valor, records[i].Valor);
            EXPECT_EQ(panel->SkinName, records[i].SkinName);
        }
    }
    auto* controller = at("Canvas/Shops/HelmetShop/Items")->getComponent<shop::ControleShop>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SKIN_TYPE, "HELMET");
    ASSERT_EQ(controller->Details.size(), 33u);
    // Position and index must agree: an entry placed out of order would make the controller's slot
    // i stand for another item.
    for (std::size_t i = 0; i < 33; ++i) EXPECT_EQ(controller->Details[i]->itemIndex(), i);
}

// Each card's picture names its item and is drawn from the model the preview dresses or arms the
// character with, so a card shows the item as the character would wear or carry it.
TEST_F(MenuShops, EachCardsPictureNamesItsItemAndShowsThePreviewsModelOfIt) {
    for (const ListCase& list : lists)
        for (const std::string& code : codes(list.category))
            for (const char* side : {"PanelBuy", "PanelUse"}) {
                std::string icon = std::string("Canvas/Shops/") + list.window + "/Items/" + code + "/Panel/" + side +
                                   "/Title/Icon";
                ASSERT_NE(at(icon), nullptr) << icon;
                auto* image = at(icon)->getComponent<engine::Image>();
                auto* picture = at(icon)->getComponent<engine::ItemPicture>();
                // Both pointers are read below, so the test stops here if either component is
                // absent.
                ASSERT_TRUE(image && picture) << icon;
                EXPECT_EQ(image->sprite, "item/" + code) << icon;
                GameObject* model = at(std::string("Canvas/Shops/ShopMenu/Character/") + list.models + "/" + code);
                ASSERT_NE(model, nullptr) << code;
                // Identity again: the picture has to point at the very model component under the
                // preview, so a second model that merely looks the same does not pass.
                EXPECT_EQ(picture->model.get(), model->getComponent<engine::ItemModel>()) << icon;
            }
}

// The figures follow the content, so the expected texts are made from it: a designer's new
// balance keeps this test.
TEST_F(MenuShops, AWeaponCardShowsItsContentsFiguresAndABladeNeitherMagazineNorReload) {
    // Stream output drops needless zeros, so 30 becomes "30" and 0.5 stays "0.5", whereas
    // std::to_string would give "30.000000".
    auto figure = [](float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    };
    for (Category category : {Category::Pistol, Category::Rifle, Category::Knife}) {
        for (const auto& item : scenes::builtInContent()->items(category).items) {
            // Items of these three categories must carry a weapon definition, as it is read
            // without a check.
            const engine::character::WeaponDef& def = *item.weapon;
            std::string window = category == Category::Pistol ? "PistolShop" : category == Category::Rifle ? "RifleShop" : "KnifeShop";
            GameObject* stats = at("Canvas/Shops/" + window + "/Items/" + item.code + "/Panel/Stats");
            ASSERT_NE(stats, nullptr) << item.code;
            std::vector<std::string> lines;
            for (auto& line : stats->children()) lines.push_back(line->getComponent<engine::Text>()->text);
            // Decided by the magazine and not by the category: a weapon with magazine 0 is
            // expected to show "Swing interval", "Magazine -" and "Reload -", while one with 30
            // rounds shows "Fire interval", "Magazine 30" and its reload time.
            bool blade = def.magazine == 0;
            // The order matters, since the lines are collected in the order of the card's children
            // and compared as a whole.
            std::vector<std::string> expected{
                "Damage " + figure(def.damage),
                (blade ? "Swing interval " : "Fire interval ") + figure(def.fireInterval) + " s", // a knife swings
                blade ? "Magazine -" : "Magazine " + std::to_string(def.magazine), "Range " + figure(def.range) + " m",
                blade ? "Reload -" : "Reload " + figure(def.reloadSeconds) + " s"};
            EXPECT_EQ(lines, expected) << item.code;
        }
    }
}

TEST_F(MenuShops, AFreshProfileKeepsTheSkinAppliersDefaultAndThePreviewWearsExactlyTheStoredItems) {
    // The stored codes and the visible models are checked separately, because a default could be
    // stored without being worn, or worn without being stored.
    EXPECT_EQ(game.settings().getString("SKIN"), "A00");
    EXPECT_EQ(game.settings().getInt("ID0"), 0);
    EXPECT_EQ(game.settings().getString("BEARD"), "C01");
    std::string preview = "Canvas/Shops/ShopMenu/Character/";
    EXPECT_EQ(shown(preview + "SkinControllerA/A_Characters"), std::vector<std::string>{"A00"});
    EXPECT_EQ(shown(preview + "SkinControllerB/B_Characters"), std::vector<std::string>{"B00"});
    EXPECT_EQ(shown(preview + "SkinControllerC/C_Characters"), std::vector<std::string>{"C01"});
    EXPECT_EQ(shown(preview + "SkinControllerD/D_Characters"), std::vector<std::string>{"D00"});
    EXPECT_EQ(shown(preview + "SkinControllerE/E_Characters"), std::vector<std::string>{"E01"});
    // Which weapon is shown is left open here; the rule is one model per side, so none missing and
    // no two on top of each other.
    for (const char* side : {"RifleSide", "PistolSide", "KnifeSide"})
        EXPECT_EQ(shown(preview + "WeaponsController/" + side).size(), 1u);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuShops, OpeningAListFillsItsLabelsAndClosingItShowsTheItemsUsedMeanwhile) {
    click("Canvas/Shops/ShopMenu/OpenSkinShop");
    EXPECT_FALSE(at("Canvas/Shops/ShopMenu")->activeSelf());
    // Any item but the worn one would do: the preview starts with A00, and a different code makes
    // the change visible after closing.
    const auto& skin = scenes::builtInContent()->items(Category::Skin).items[4];
    std::string panel = "Canvas/Shops/SkinShop/Items/" + skin.code + "/Panel";
    // Read before another frame is stepped, so the labels must be filled by the opening tap
    // itself.
    for (const char* label : {"/PanelUse/Title/SkinName", "/panelConfirm/Title/SkinName", "/PanelBuy/Title/SkinName"})
        EXPECT_EQ(at(panel + label)->getComponent<engine::Text>()->text, skin.SkinName) << label;
    for (const char* label : {"/panelConfirm/Price/Valor", "/PanelBuy/Price/Valor"})
        EXPECT_EQ(at(panel + label)->getComponent<engine::Text>()->text, std::to_string(skin.Valor)) << label;

    // Gives the newly opened cards a frame to start before one of them is tapped.
    game.step();
    click(panel + "/PanelUse/Btn_Use");
    EXPECT_EQ(game.settings().getString("SKIN"), skin.code);
    // The choice is already stored, yet the preview still has the old model; it catches up when
    // closing the list shows it again.
    EXPECT_EQ(shown("Canvas/Shops/ShopMenu/Character/SkinControllerA/A_Characters"), std::vector<std::string>{"A00"})
        << "the preview is hidden while the list is open";
    click("Canvas/Shops/SkinShop/Close");
    EXPECT_EQ(shown("Canvas/Shops/ShopMenu/Character/SkinControllerA/A_Characters"),
              std::vector<std::string>{skin.code});
    // Three taps were made, to open, to use and to close, and the shared sound source has played
    // three times.
    EXPECT_EQ(at("Canvas/SoundsButtons")->getComponent<engine::AudioSource>()->playCount(), 3);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuShops, TheEquippedNoticeHidesTwoSecondsAfterItWasLastShown) {
    click("Canvas/Shops/ShopMenu/OpenSkinShop");
    game.step();
    const auto& skins = scenes::builtInContent()->items(Category::Skin).items;
    const std::string shop = "Canvas/Shops/SkinShop";
    // Takes the item's place in the shop, so the calls below can alternate between two skins and
    // each one is a real change of equipment.
    auto use = [&](std::size_t item) { click(shop + "/Items/" + skins[item].code + "/Panel/PanelUse/Btn_Use"); };
    auto noticeShown = [&] { return at(shop + "/ChangeNotification")->activeSelf(); };
    use(3);
    EXPECT_TRUE(noticeShown());
    // The checks keep 0.1 seconds away from the limit of two seconds on either side, so they do
    // not hang on the exact frame in which it is reached.
    game.stepSeconds(1.9);
    EXPECT_TRUE(noticeShown());
    use(4); // shown again while still on the screen: it counts from now
    // Now 3.8 seconds after the first use but 1.9 after the second. A notice still counting from
    // the first would have gone at 2.0.
    game.stepSeconds(1.9);
    EXPECT_TRUE(noticeShown());
    // Brings the second use to 2.1 seconds, just past the limit.
    game.stepSeconds(0.2);
    EXPECT_FALSE(noticeShown());
    use(3);
    EXPECT_TRUE(noticeShown()) << "the next use shows it again";
    game.stepSeconds(2.1);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every cosmetic can be used owned or not: its card offers the unlock button and price only while
// the item is not owned, and shows "Owned" from the frame after it was bought.
TEST_F(MenuShops, ACosmeticCardOffersItsUnlockOnlyWhileNotOwnedAndMarksItOwnedOnceBought) {
    // Set before the list is opened, and meant to be ample for the price, so that a purchase
    // cannot fail for lack of coins.
    game.settings().setInt("COINS", 100000);
    click("Canvas/Shops/ShopMenu/OpenHelmetShop");
    game.step();
    const auto& helmets = scenes::builtInContent()->items(Category::Helmet).items;
    std::string use = "Canvas/Shops/HelmetShop/Items/" + helmets[5].code + "/Panel/PanelUse";
    // Collects the parts a person can see, in the fixed order of the list below, so the expected
    // lists must follow that order. Adding 1 to the name skips its leading slash: "/Price" is
    // reported as "Price".
    auto state = [&] {
        std::vector<std::string> shown;
        for (const char* part : {"/OpenConfirm", "/Price", "/OwnedBadge", "/Btn_Use"})
            if (at(use + part)->activeInHierarchy()) shown.push_back(part + 1);
        return shown;
    };
    EXPECT_EQ(state(), (std::vector<std::string>{"OpenConfirm", "Price", "Btn_Use"}));
    EXPECT_EQ(at(use + "/OwnedBadge")->getComponent<engine::Text>()->text, "Owned");
    click(use + "/OpenConfirm");
    // Opening the confirmation must not vibrate. As nothing was waiting here, the single entry
    // found further down has to come from the purchase.
    EXPECT_TRUE(engine::vibration(game).takeNew().empty()) << "nothing bought yet";
    click("Canvas/Shops/HelmetShop/Items/" + helmets[5].code + "/Panel/panelConfirm/Buy");
    // The card changes in the frame after the purchase, so its state is read after one more step.
    game.step();
    EXPECT_EQ(state(), std::vector<std::string>{"OwnedBadge"}) << "bought, and so equipped: its Used marker shows";
    auto felt = engine::vibration(game).takeNew();
    // Stops the test unless there is exactly one entry, as the next line reads the first.
    ASSERT_EQ(felt.size(), 1u) << "the buy is felt under the thumb";
    EXPECT_EQ(felt[0].reason, "buy");
    EXPECT_TRUE(at(use + "/Btn_Used")->activeInHierarchy());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// "My items" lists what the profile owns in each category by the shop's names, the equipped one
// marked, and follows a purchase the next time it is shown.
TEST_F(MenuShops, MyItemsListsWhatIsOwnedInEachCategoryWithTheEquippedOneMarked) {
    const auto& knives = scenes::builtInContent()->items(Category::Knife).items;
    const auto& helmets = scenes::builtInContent()->items(Category::Helmet).items;
    // Reads the line of one category by its shop window's name, so "KnifeShop" leads to the object
    // OwnedKnifeShop.
    auto line = [&](const char* window) {
        return at(std::string("Canvas/Inventory/OwnedItems/Owned") + window)->getComponent<engine::Text>()->text;
    };
    click("Canvas/OpenInventory");
    EXPECT_EQ(line("KnifeShop"), "Knives: " + knives[0].SkinName + " (equipped)");
    // A fresh profile owns two helmets, the first equipped, so this also covers the comma between
    // items and the mark staying with one of them.
    EXPECT_EQ(line("HelmetShop"), "Helmets: " + helmets[0].SkinName + " (equipped), " + helmets[1].SkinName);
    // The panel has to be closed before the purchase, because its lines are brought up to date
    // when it is shown again.
    click("Canvas/Inventory/Close");
    game.settings().setInt("COINS", 100000);
    click("Canvas/Shops/ShopMenu/OpenKnifeShop");
    game.step();
    std::string card = "Canvas/Shops/KnifeShop/Items/" + knives[2].code + "/Panel";
    click(card + "/PanelBuy/OpenConfirm");
    click(card + "/panelConfirm/Buy"); // a bought weapon is equipped at once
    click("Canvas/OpenInventory");
    // The list keeps shop order and leaves out what is not owned: item 1 is missing between 0 and
    // 2, and the equipped mark has moved from 0 to the knife just bought.
    EXPECT_EQ(line("KnifeShop"), "Knives: " + knives[0].SkinName + ", " + knives[2].SkinName + " (equipped)");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

} // namespace
