// The menu's room buttons and account panel as a person uses them, in the game's own build of
// scenes: a paid room loads its play scene behind the room loading screen, a short one shows the
// fee, a reloaded menu charges the kept profile, and the account panel's messages.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include "loading/LoadingRoom.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"

#include <gtest/gtest.h>

#include <sstream>

using engine::Engine;
using engine::GameObject;
using profile::PlayFabLogin;

namespace {

// Drives the menu scene through its buttons and input fields, then reads back what became visible,
// what the settings hold and what the profile store holds. The constructor brings the menu up,
// tests find objects by path and act on them, and further frames are stepped where a controller
// must start or a load must finish. Errors the engine reports collect in a list that several tests
// expect to stay empty. The profile store is a static shared by all tests, so it is reset before
// and after each one.
class MenuRooms : public ::testing::Test {
protected:
    // The store is cleared before the menu loads, because a store left from an earlier test would
    // be kept in place of the new menu's own. Two frames are needed: the first ends with the load,
    // and the second is the first one in which the menu's objects run.
    MenuRooms() : game(buildWithoutBoot(), options()) {
        PlayFabLogin::resetPlayerInstance();
        game.loadScene(scenes::menuSceneIndex); // in place of the empty first scene, at the end of the first frame
        game.stepFrames(2);
    }
    // This body runs before the members are destroyed, so the static store is let go while the
    // engine still exists.
    ~MenuRooms() override { PlayFabLogin::resetPlayerInstance(); }

    // Walks the path one name at a time: a root of the active scene first, then a child for each
    // further segment. Returns null as soon as a name is missing, so a caller that goes on to use
    // the object needs a path that exists. Objects kept across loads are not searched.
    GameObject* at(const std::string& path) {
        std::stringstream segments(path);
        std::string name;
        std::getline(segments, name, '/');
        GameObject* found = game.activeScene().findRoot(name);
        while (found && std::getline(segments, name, '/')) found = found->findChild(name);
        return found;
    }
    // Refuses an object hidden by itself or by a parent, as a person could not tap it. The
    // assertion leaves just this helper, so the calling test is marked failed but still runs its
    // next lines.
    void click(const std::string& path) {
        GameObject* object = at(path);
        ASSERT_TRUE(object && object->activeInHierarchy()) << path << " is not there to click";
        object->getComponent<engine::Button>()->click();
    }
    void type(const std::string& path, const std::string& text) {
        at(path)->getComponent<engine::InputField>()->setText(text);
    }
    std::string text(const std::string& path) { return at(path)->getComponent<engine::Text>()->text; }
    // Coins live in two places, as a number in the settings and as text in the profile store. Both
    // are set so that they agree before a charge. The store must already exist, so call this after
    // the menu has started.
    void setCoins(int coins) {
        game.settings().setInt("COINS", coins);
        PlayFabLogin::playerInstance->coinString = std::to_string(coins);
    }
    const std::vector<match::RoomDef>& rooms() { return scenes::builtInContent()->rooms; }

    // Declared before the engine on purpose: members are built in order and destroyed in reverse,
    // so the error sink has a list to write to from the engine's construction to its end.
    std::vector<std::string> errors;
    Engine game;

private:
    // The game's scenes, the boot scene left empty so that the test starts in the menu.
    static engine::SceneRegistry buildWithoutBoot() {
        // Static because it runs while the fixture's members are still being initialised. The
        // empty scene is added after the game's own, under the boot scene's index, so that it
        // takes that place.
        engine::SceneRegistry registry = scenes::gameScenes(scenes::builtInContent());
        registry.add(scenes::bootSceneIndex, {"Empty", [](Engine&) {}});
        return registry;
    }
    engine::EngineOptions options() {
        engine::EngineOptions made;
        // Holds a pointer to the fixture, so the fixture must stay where it is for as long as the
        // engine lives.
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

TEST_F(MenuRooms, EachRoomButtonStoresItsRoomAndAPaidRoomLoadsItsPlaySceneBehindTheLoadingScreen) {
    EXPECT_FALSE(at("Canvas/RoomMenu/RoomsPanel")->activeSelf()) << "the list starts closed";
    click("Canvas/RoomMenu/OpenRooms");
    ASSERT_EQ(at("Canvas/RoomMenu/RoomsPanel")->childCount(), rooms().size() + 2) << "a button per room, Close and the backdrop";
    const int chosen = 3;
    const auto& room = rooms()[chosen];
    // Seven more than the fee, so the rest shows that the fee was taken exactly once: with a fee
    // of 500, 507 coins become 7. A second charge or none would leave another number.
    setCoins(room.GoldWaste + 7);
    click("Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(chosen));
    EXPECT_EQ(game.settings().getInt("ROOM"), chosen);
    EXPECT_EQ(at("Canvas/RoomMenu/LoadingScene")->getComponent<loading::LoadingRoom>()->N_Scene, room.scene);
    EXPECT_EQ(game.settings().getInt("COINS"), 7);
    EXPECT_EQ(PlayFabLogin::playerInstance->coinString, "7");
    EXPECT_TRUE(at("Canvas/RoomMenu/LoadingScene")->activeSelf());
    EXPECT_FALSE(at("Canvas/RoomMenu/Nomoney")->activeSelf());

    // The click helper also proves that the list is still open behind the loading screen. The
    // coins must stay at 7, and the scene that loads below must still be the first room's.
    click("Canvas/RoomMenu/RoomsPanel/Room0"); // a free room, clicked while the first one loads
    EXPECT_EQ(game.settings().getInt("COINS"), 7);

    // Stops as soon as the menu is left. The limit of 600 frames turns a load that does not finish
    // into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 600 && game.activeScene().buildIndex() == scenes::menuSceneIndex; ++frame) game.step();
    EXPECT_EQ(game.activeScene().buildIndex(), room.scene) << "the loading screen loaded the room's play scene";
    ASSERT_NE(PlayFabLogin::playerInstance.get(), nullptr) << "the profile store stays";
    EXPECT_EQ(PlayFabLogin::playerInstance->coinString, "7");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuRooms, ARoomTheCoinsDoNotCoverShowsItsFullFeeAndChargesNothing) {
    click("Canvas/RoomMenu/OpenRooms");
    const auto& room = rooms().back();
    // One coin short is the closest case that must be refused. With a fee of 500 the player has
    // 499, and the notice must read 500, the whole fee, not the 1 that is lacking.
    setCoins(room.GoldWaste - 1);
    click("Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(rooms().size() - 1));
    EXPECT_TRUE(at("Canvas/RoomMenu/Nomoney")->activeSelf());
    EXPECT_EQ(text("Canvas/RoomMenu/Nomoney/Valor"), std::to_string(room.GoldWaste));
    EXPECT_EQ(game.settings().getInt("COINS"), room.GoldWaste - 1);
    EXPECT_FALSE(at("Canvas/RoomMenu/LoadingScene")->activeSelf());
    EXPECT_EQ(game.settings().getInt("ROOM"), int(rooms().size() - 1)) << "the room is remembered all the same";
    click("Canvas/RoomMenu/Nomoney/CloseNomoney");
    EXPECT_FALSE(at("Canvas/RoomMenu/Nomoney")->activeSelf());
}

TEST_F(MenuRooms, AReloadedMenusRoomButtonsChargeTheKeptProfileStore) {
    // Remembered before the reload so that the address can be compared afterwards: the new menu's
    // buttons must charge this same object and not a copy that came with the reloaded scene.
    PlayFabLogin* kept = PlayFabLogin::playerInstance.get();
    game.reloadScene();
    game.stepFrames(2);
    // Exactly the fee, the smallest amount that must be enough, so the store is left with 0.
    setCoins(rooms()[1].GoldWaste);
    click("Canvas/RoomMenu/OpenRooms");
    click("Canvas/RoomMenu/RoomsPanel/Room1");
    EXPECT_EQ(PlayFabLogin::playerInstance.get(), kept);
    EXPECT_EQ(kept->coinString, "0");
    EXPECT_TRUE(at("Canvas/RoomMenu/LoadingScene")->activeSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuRooms, TheAccountPanelsMessagesAppearExactlyForTheEmptyFields) {
    const std::vector<std::string> fields{"Email", "Password", "Username"};
    const std::vector<std::string> messages{"Email is obligatory", "Password is obligatory", "Username is obligatory"};
    game.device().reachability = engine::Reachability::None; // a reachable device hides the edit button
    click("Canvas/OpenAccount");
    game.step(); // the panel's controller starts
    // Counts through the eight ways to fill three fields, bit f standing for field f. For 5,
    // binary 101, Email and Username are typed and Password is empty, so just the password message
    // may appear.
    for (int filled = 0; filled < 8; ++filled) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            type("Canvas/AccountPanel/" + fields[f], filled & (1 << f) ? "x" + fields[f] : "");
            // A mark that no message equals. A label still showing it after the click was left
            // alone, which tells an untouched label from one written in this round or an earlier
            // one.
            at("Canvas/AccountPanel/" + fields[f] + "Error")->getComponent<engine::Text>()->text = "-";
        }
        click("Canvas/AccountPanel/Edit");
        for (std::size_t f = 0; f < fields.size(); ++f)
            EXPECT_EQ(text("Canvas/AccountPanel/" + fields[f] + "Error"), filled & (1 << f) ? "-" : messages[f])
                << fields[f] << " with filled fields " << filled;
    }
    // The last round, 7, fills all three fields, so the name typed there is the one to find.
    EXPECT_EQ(PlayFabLogin::playerInstance->username, "xUsername") << "the typed name reaches the profile store";
    EXPECT_FALSE(game.settings().hasKey("USERNAME")) << "in memory only";
}

TEST_F(MenuRooms, OnAReachableDeviceTheEditButtonHidesAsNothingWritesAutand) {
    // Leaves the device's reachability as the engine sets it, in contrast to the test above, which
    // has to switch it off before the edit button can be clicked.
    click("Canvas/OpenAccount");
    game.step();
    EXPECT_FALSE(at("Canvas/AccountPanel/Edit")->activeSelf());
    EXPECT_TRUE(at("Canvas/AccountPanel/Email")->activeSelf());
}

// Each room card tells the next rifle the player has not bought and how many of that room's kills
// its price still lacks, rounded up, from the coins and rifles of the moment.
TEST_F(MenuRooms, EachRoomCardTellsTheNextRifleAndTheKillsItsRoomStillNeedsForIt) {
    const auto& rifles = scenes::builtInContent()->items(profile::Category::Rifle).items;
    click("Canvas/RoomMenu/OpenRooms");
    // Gives a readable text when a card has no goal line, so that the comparison fails with the
    // room's number instead of reading through a null object.
    auto goal = [&](std::size_t room) {
        GameObject* line = at("Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(room) + "/RifleGoal");
        return line ? line->getComponent<engine::Text>()->text : std::string("no such line");
    };
    auto& owned = PlayFabLogin::playerInstance->Rifles;
    struct Case {
        int coins;
        int equipped;
        std::vector<int> alsoOwned;
        std::size_t next; // the rifle the cards name; rifles.size() for none
    };
    const int last = int(rifles.size()) - 1;
    // The cases are: nothing but the first rifle; one coin short, so 1 kill in every room; rifles
    // 0 to 21 owned, where the one after the equipped 19 is already bought and 22 must be named;
    // and all owned. The content therefore needs at least 23 rifles.
    for (const Case& each : {Case{0, 0, {}, 1}, Case{rifles[1].Valor - 1, 0, {}, 1}, Case{rifles[20].Valor, 19, {20, 21}, 22},
                             Case{5, last - 1, {last}, rifles.size()}}) {
        setCoins(each.coins);
        game.settings().setInt("RIFLEATIVA", each.equipped);
        // Ownership from the case before is wiped first, then everything up to the equipped rifle
        // is given, the equipped one included.
        std::fill(owned.begin(), owned.end(), false);
        for (int i = 0; i <= each.equipped; ++i) owned[std::size_t(i)] = true;
        for (int i : each.alsoOwned) owned[std::size_t(i)] = true;
        // The cards take up the new coins and rifles in a frame, so one must pass before they are
        // read.
        game.step();
        for (std::size_t room = 0; room < rooms().size(); ++room) {
            if (each.next == rifles.size()) {
                EXPECT_EQ(goal(room), "Every rifle is yours");
                continue;
            }
            const auto& rifle = rifles[each.next];
            long lacking = long(rifle.Valor) - each.coins, pay = rooms()[room].GoldGain;
            // Whole-number division rounded up: lacking 101 coins at 50 a kill gives (101 + 49) /
            // 50 = 3, as two kills would bring just 100. Each room's pay must be above zero.
            long kills = (lacking + pay - 1) / pay;
            std::string expected = lacking <= 0 ? "Buy the " + rifle.SkinName
                                                : rifle.SkinName + ": " + std::to_string(kills) + (kills == 1 ? " kill" : " kills");
            EXPECT_EQ(goal(room), expected) << "room " << room << ", " << each.coins << " coins";
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

} // namespace
