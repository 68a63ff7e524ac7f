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

// Drives the game's own menu as a player would, clicking buttons and typing into fields found by
// path, then reads labels, settings and the profile store. The fixture puts an empty scene in the
// boot scene's place, clears the shared store pointer and loads the menu, which brings its own
// store. The room tests set the coins first, then open the room list and click a room. The account
// tests open the panel and step a frame before using it, because its controller starts only then.
class MenuRooms : public ::testing::Test {
protected:
    MenuRooms() : game(buildWithoutBoot(), options()) {
        // The instance pointer is static and outlasts a single test, so it is cleared before the
        // menu builds its store, and again in the destructor while this engine still exists.
        PlayFabLogin::resetPlayerInstance();
        game.loadScene(scenes::menuSceneIndex); // in place of the empty first scene, at the end of the first frame
        // The first frame ends with the load; the second is the menu's own first frame, so tests
        // begin with its objects running.
        game.stepFrames(2);
    }
    ~MenuRooms() override { PlayFabLogin::resetPlayerInstance(); }

    // Takes the first segment as a root and each further one as a child of the last:
    // "Canvas/RoomMenu/Nomoney" is a root lookup and two child lookups. The first missing name
    // ends the walk with null. Inactive objects are found too, which the checks on closed panels
    // rely on, but objects kept across loads are not, as only the active scene is searched.
    GameObject* at(const std::string& path) {
        std::stringstream segments(path);
        std::string name;
        std::getline(segments, name, '/');
        GameObject* found = game.activeScene().findRoot(name);
        while (found && std::getline(segments, name, '/')) found = found->findChild(name);
        return found;
    }
    void click(const std::string& path) {
        GameObject* object = at(path);
        // A button under a closed panel cannot be pressed by a player, so the whole chain of
        // parents must be active. The ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(object && object->activeInHierarchy()) << path << " is not there to click";
        object->getComponent<engine::Button>()->click();
    }
    void type(const std::string& path, const std::string& text) {
        at(path)->getComponent<engine::InputField>()->setText(text);
    }
    std::string text(const std::string& path) { return at(path)->getComponent<engine::Text>()->text; }
    // The amount lives in two places, the settings and the store's coinString. Both are written so
    // that they agree before a room is charged.
    void setCoins(int coins) {
        game.settings().setInt("COINS", coins);
        PlayFabLogin::playerInstance->coinString = std::to_string(coins);
    }
    const std::vector<match::RoomDef>& rooms() { return scenes::builtInContent()->rooms; }

    std::vector<std::string> errors;
    Engine game;

private:
    // The game's scenes, the boot scene left empty so that the test starts in the menu.
    static engine::SceneRegistry buildWithoutBoot() {
        engine::SceneRegistry registry = scenes::gameScenes(scenes::builtInContent());
        // Reusing the boot scene's index replaces that entry and leaves the other scenes' indices
        // as they were.
        registry.add(scenes::bootSceneIndex, {"Empty", [](Engine&) {}});
        return registry;
    }
    engine::EngineOptions options() {
        engine::EngineOptions made;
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
    // Seven coins over the fee, so the 7 left in both the settings and coinString shows that
    // exactly the fee was taken, once.
    setCoins(room.GoldWaste + 7);
    click("Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(chosen));
    EXPECT_EQ(game.settings().getInt("ROOM"), chosen);
    EXPECT_EQ(at("Canvas/RoomMenu/LoadingScene")->getComponent<loading::LoadingRoom>()->N_Scene, room.scene);
    EXPECT_EQ(game.settings().getInt("COINS"), 7);
    EXPECT_EQ(PlayFabLogin::playerInstance->coinString, "7");
    EXPECT_TRUE(at("Canvas/RoomMenu/LoadingScene")->activeSelf());
    EXPECT_FALSE(at("Canvas/RoomMenu/Nomoney")->activeSelf());

    click("Canvas/RoomMenu/RoomsPanel/Room0"); // a free room, clicked while the first one loads
    // A free room would not change the coins in any case; the scene reached below is what shows
    // that the second click did not redirect the load.
    EXPECT_EQ(game.settings().getInt("COINS"), 7);

    // Stops at the first frame outside the menu. The limit of 600 frames turns a load that never
    // ends into a failed check instead of a hang.
    for (int frame = 0; frame < 600 && game.activeScene().buildIndex() == scenes::menuSceneIndex; ++frame) game.step();
    EXPECT_EQ(game.activeScene().buildIndex(), room.scene) << "the loading screen loaded the room's play scene";
    ASSERT_NE(PlayFabLogin::playerInstance.get(), nullptr) << "the profile store stays";
    EXPECT_EQ(PlayFabLogin::playerInstance->coinString, "7");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuRooms, ARoomTheCoinsDoNotCoverShowsItsFullFeeAndChargesNothing) {
    click("Canvas/RoomMenu/OpenRooms");
    const auto& room = rooms().back();
    // One coin short is the closest amount that must be refused. It also tells the two possible
    // labels apart: the missing amount would read 1, the full fee does not.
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
    PlayFabLogin* kept = PlayFabLogin::playerInstance.get();
    game.reloadScene();
    game.stepFrames(2);
    // Exactly the fee, the smallest amount that must be accepted, which leaves "0".
    setCoins(rooms()[1].GoldWaste);
    click("Canvas/RoomMenu/OpenRooms");
    click("Canvas/RoomMenu/RoomsPanel/Room1");
    EXPECT_EQ(PlayFabLogin::playerInstance.get(), kept);
    // Read through the pointer taken before the reload, so the charge must have landed in the
    // first store and not in a copy the new menu brought.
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
    // Each bit of filled stands for one field, so 0 to 7 covers every combination. With 5, binary
    // 101, Email and Username get text and Password is empty, so only the password message may
    // appear.
    for (int filled = 0; filled < 8; ++filled) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            type("Canvas/AccountPanel/" + fields[f], filled & (1 << f) ? "x" + fields[f] : "");
            // Reset in every round, so a message left from the round before cannot pass for a new
            // one, and a "-" still there after the click shows that the label was not touched.
            at("Canvas/AccountPanel/" + fields[f] + "Error")->getComponent<engine::Text>()->text = "-";
        }
        click("Canvas/AccountPanel/Edit");
        for (std::size_t f = 0; f < fields.size(); ++f)
            EXPECT_EQ(text("Canvas/AccountPanel/" + fields[f] + "Error"), filled & (1 << f) ? "-" : messages[f])
                << fields[f] << " with filled fields " << filled;
    }
    EXPECT_EQ(PlayFabLogin::playerInstance->username, "xUsername") << "the typed name reaches the profile store";
    EXPECT_FALSE(game.settings().hasKey("USERNAME")) << "in memory only";
}

TEST_F(MenuRooms, OnAReachableDeviceTheEditButtonHidesAsNothingWritesAutand) {
    click("Canvas/OpenAccount");
    // The controller hides the button when it starts, which takes a frame after the panel opens.
    // Reachability keeps its default here, unlike in the test above.
    game.step();
    EXPECT_FALSE(at("Canvas/AccountPanel/Edit")->activeSelf());
    EXPECT_TRUE(at("Canvas/AccountPanel/Email")->activeSelf());
}

} // namespace
