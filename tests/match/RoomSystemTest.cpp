// The room menu's operations on the profile: paying a fee or showing it, and the clicks that must
// charge nothing (a room being entered already, a scene that does not exist, a coin text that is no
// number).
#include "match/RoomSystem.h"
#include "profile/ProfileTestGame.h"
#include "shop/NomoneyPanel.h"

#include <gtest/gtest.h>

#include <limits>

using engine::GameObject;
using engine::PrefValue;
using match::RoomSystem;
using profile_testing::ProfileTestGame;

namespace {

// Clicks through the room menu on a small built scene and checks coins, saved flags and screens. A
// click calls PlayRoom, ChoseCena and PayRoom in that order; the last compares the fee with the
// coin text in the store, then either takes the fee and raises the loading object or shows the fee
// on the other panel. Values such as 7 are planted first so that an untouched setting can be told
// from a written one.
constexpr int sceneThatExists = 0; // the test game's only scene

// Plain pointers into the built scene, filled by build; they hold only while that scene lives.
struct RoomMenu {
    RoomSystem* rooms = nullptr;
    GameObject* loading = nullptr;
    GameObject* nomoney = nullptr;
    engine::Text* price = nullptr;
};

class RoomSystemTest : public ::testing::Test {
protected:
    explicit RoomSystemTest(profile_testing::Prefs stored = {})
        : game(std::move(stored), [this](engine::Engine& e) { build(e); }) {
        // menu is declared after game, so its null defaults are written once game's constructor
        // has run. The scene must therefore be built by this step, or the pointers from build
        // would be wiped.
        game.engine().step();
    }

    void build(engine::Engine& e) {
        auto& object = e.createObject("RoomSystem");
        menu.rooms = &object.addComponent<RoomSystem>();
        menu.loading = &e.createObject("LoadingScene");
        menu.loading->setActive(false);
        auto& screen = e.createObject("Cena");
        screen.setActive(false); // the screen's own object stays down: nothing loads in these tests
        menu.rooms->Cena = screen.addComponent<loading::LoadingRoom>();
        menu.nomoney = &e.createObject("Nomoney");
        menu.nomoney->setActive(false);
        menu.price = &e.createObject("Valor", menu.nomoney).addComponent<engine::Text>();
        menu.nomoney->addComponent<shop::NomoneyPanel>().Valor = *menu.price;
        menu.rooms->LoadingScene = *menu.loading;
        menu.rooms->Nomoney = *menu.nomoney;
    }

    void setCoins(int coins) {
        // Keep the pair together: the fee is checked against the text but taken from the setting.
        game.settings().setInt("COINS", coins);
        game.store().coinString = std::to_string(coins);
    }
    void click(int room, int scene, int fee) {
        menu.rooms->PlayRoom(room);
        menu.rooms->ChoseCena(scene);
        menu.rooms->PayRoom(fee);
    }
    int coins() { return game.settings().getInt("COINS"); }

    ProfileTestGame game;
    RoomMenu menu;
};

TEST_F(RoomSystemTest, PaysTheFeeWhenTheCoinsCoverItOrShowsTheFullFee) {
    struct Case {
        int coins, fee;
        bool entered;
        int coinsAfter;
    };
    // 300 for a fee of 300 is enough and leaves 0, 299 is one short, and a free room leaves the 40
    // alone.
    for (auto [coinsBefore, fee, entered, coinsAfter] :
         std::vector<Case>{{300, 300, true, 0}, {500, 120, true, 380}, {40, 0, true, 40}, {299, 300, false, 299}}) {
        // The cases share one scene; a loading object left up would make the next click count as a
        // repeat.
        menu.loading->setActive(false);
        menu.nomoney->setActive(false);
        menu.price->text = "";
        setCoins(coinsBefore);
        game.settings().setInt("SAVENONET", 7);
        click(2, sceneThatExists, fee);
        std::string what = std::to_string(coinsBefore) + " coins, fee " + std::to_string(fee);
        EXPECT_EQ(game.settings().getInt("ROOM"), 2) << what << ": the room is stored, paid or not";
        EXPECT_EQ(menu.rooms->Cena->N_Scene, sceneThatExists) << what;
        EXPECT_EQ(coins(), coinsAfter) << what;
        EXPECT_EQ(game.store().coinString, std::to_string(coinsAfter)) << what;
        EXPECT_EQ(menu.loading->activeSelf(), entered) << what;
        EXPECT_EQ(menu.nomoney->activeSelf(), !entered) << what;
        EXPECT_EQ(menu.price->text, entered ? "" : std::to_string(fee)) << what << ": the full fee, not the shortfall";
        EXPECT_EQ(game.settings().getInt("SAVENONET"), entered ? 1 : 7) << what << ": saved offline once paid";
    }
    EXPECT_TRUE(game.errors.empty());
}

TEST_F(RoomSystemTest, ALoggedInProfileOnlineSavesPlainlyAndOfflineOtherwise) {
    game.store().Loggedin = true;
    // Carrier counts as online and writes 0; without a connection even a logged-in profile gets 1,
    // the offline mark.
    for (auto [reachability, saveFlag] : std::vector<std::pair<engine::Reachability, int>>{
             {engine::Reachability::Carrier, 0}, {engine::Reachability::None, 1}}) {
        game.engine().device().reachability = reachability;
        menu.loading->setActive(false);
        setCoins(100);
        game.settings().setInt("SAVENONET", 7);
        click(0, sceneThatExists, 10);
        EXPECT_EQ(game.settings().getInt("SAVENONET"), saveFlag);
        EXPECT_EQ(coins(), 90);
    }
}

TEST_F(RoomSystemTest, ClicksThatMustChargeNothingLeaveCoinsAndScreensAlone) {
    struct Case {
        const char* what;
        bool loadingUp;
        std::string coinString;
        int scene;
        bool reported;
    };
    // "500 " must be refused whole rather than read as 500, and 99999999999 is above 2147483647,
    // the largest signed 32-bit value. The saved coins are 500 and the fee 100 throughout, so a
    // refusal does not come from want of coins.
    for (const auto& test : std::vector<Case>{
             {"a second click while the room is loading", true, "500", sceneThatExists, false},
             {"a scene that does not exist", false, "500", 9, true},
             {"a coin text with a space", false, "500 ", sceneThatExists, true},
             {"a coin text that is no number", false, "lots", sceneThatExists, true},
             {"a coin text beyond 32 bits", false, "99999999999", sceneThatExists, true},
         }) {
        game.errors.clear();
        menu.loading->setActive(test.loadingUp);
        menu.nomoney->setActive(false);
        game.settings().setInt("COINS", 500);
        game.store().coinString = test.coinString;
        game.settings().setInt("SAVENONET", 7);
        // Room 4 here and scene 6 below differ from what the click asks for, so a change shows.
        game.settings().setInt("ROOM", 4);
        menu.rooms->Cena->N_Scene = 6;
        click(1, test.scene, 100);
        // Checked only for the repeated click; the other refused clicks are held to the coins, the
        // save flag and the screens, not to the stored room.
        if (test.loadingUp) {
            EXPECT_EQ(game.settings().getInt("ROOM"), 4) << test.what << ": the room being entered stays";
            EXPECT_EQ(menu.rooms->Cena->N_Scene, 6) << test.what << ": so does its scene";
        }
        EXPECT_EQ(coins(), 500) << test.what;
        EXPECT_EQ(game.store().coinString, test.coinString) << test.what;
        EXPECT_EQ(game.settings().getInt("SAVENONET"), 7) << test.what << ": nothing saved";
        EXPECT_EQ(menu.loading->activeSelf(), test.loadingUp) << test.what;
        EXPECT_FALSE(menu.nomoney->activeSelf()) << test.what;
        EXPECT_EQ(game.errors.size(), test.reported ? 1u : 0u) << test.what;
    }
}

TEST_F(RoomSystemTest, AFeeTakenFromAHandEditedBalanceStopsAtTheLowestBalance) {
    constexpr int least = std::numeric_limits<int>::min();
    game.settings().setInt("COINS", least + 50); // the stored coins were edited by hand
    game.store().coinString = "1000";
    // The text, 1000, covers the fee, while the stored balance lies 50 above the lowest int;
    // taking 800 would pass it by 750, so the result is held there and the text follows it.
    click(3, sceneThatExists, 800);
    EXPECT_EQ(coins(), least) << "held at the limit, not wrapped to a fortune";
    EXPECT_EQ(game.store().coinString, std::to_string(least));
}

} // namespace
