// The coin and name display and the level display.
#include "ProfileTestGame.h"

#include "profile/LevelUpdate.h"
#include "profile/UpdateMoney.h"

#include <gtest/gtest.h>

using namespace profile;
using namespace profile_testing;
using engine::Engine;
using engine::GameObject;

namespace {

TEST(CoinDisplay, FollowsTheStoredCoinsOnTheNextFrameAndShowsTheNameOnlyAtStart) {
    // The builder adds two objects with the same component but a different label set on each, so
    // this also shows that UpdateMoney copes with either label missing.
    ProfileTestGame game({{"COINS", 250}, {"USERNAME", "Ana"}}, [](Engine& e) {
        GameObject& coins = e.createObject("Coins");
        coins.addComponent<UpdateMoney>().MoneyText = coins.addComponent<engine::Text>();
        GameObject& name = e.createObject("Name"); // no coin label: shows only the name
        name.addComponent<UpdateMoney>().UsernameText = name.addComponent<engine::Text>();
    });
    // Looks the object up on each call, so it gives the text as it is at that moment.
    auto label = [&](const char* object) { return game.engine().find(object)->getComponent<engine::Text>()->text; };
    game.engine().step();
    EXPECT_EQ(label("Coins"), "250");
    EXPECT_EQ(label("Name"), "Ana");

    game.settings().setInt("COINS", 350); // a writer of the coins, without touching coinString
    game.settings().setString("USERNAME", "Bia");
    EXPECT_EQ(label("Coins"), "250");
    game.engine().step();
    EXPECT_EQ(label("Coins"), "350");
    EXPECT_EQ(label("Name"), "Ana");
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

struct LevelCase {
    const char* name;
    int level;
    bool nextLevel;
    // Written to the store's Level after the first frame, to test a rise during play.
    int raisedTo; // 0: no level rise
    // Child indices from 0, in ascending order, that must be active at the end.
    std::vector<std::size_t> shown;
};

class LevelDisplay : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelDisplay, SwitchesOnTheChildOfItsLevelAndNeverOff) {
    const LevelCase& each = GetParam();
    // The single digit covers one of the skins. A short string is no damage, so the test can still
    // expect an empty error list.
    ProfileTestGame game({{"SKINSDATA", "1"}, {"LEVEL", each.level}}, [&](Engine& e) {
        GameObject& display = e.createObject("Levels");
        display.addComponent<LevelUpdate>().NextLevel = each.nextLevel;
        // All children start switched off, so any active one was switched on by the display.
        for (int i = 0; i < 3; ++i) e.createObject("Level" + std::to_string(i + 1), &display).setActive(false);
    });
    game.engine().step();
    if (each.raisedTo) {
        // Changes only the field in memory, not the LEVEL setting, so the display has to read the
        // store to notice it.
        game.store().Level = each.raisedTo;
        game.engine().step();
    }
    GameObject& display = *game.engine().find("Levels");
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < display.childCount(); ++i)
        if (display.child(i)->activeSelf()) shown.push_back(i);
    EXPECT_EQ(shown, each.shown);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// The child is level - 1, or level when NextLevel is set, limited to the last index, 2. Level 5
// gives 4 and so 2; level 3 with NextLevel gives 3 and so 2. The rise from 2 to 3 adds child 2
// while child 1 stays on, and level 0 shows none.
INSTANTIATE_TEST_SUITE_P(ThreeChildren, LevelDisplay,
                         ::testing::Values(LevelCase{"CurrentLevelOne", 1, false, 0, {0}},
                                           LevelCase{"NextLevelOne", 1, true, 0, {1}},
                                           LevelCase{"RiseFromTwoToThree", 2, false, 3, {1, 2}},
                                           LevelCase{"LevelAboveTheChildrenShowsTheLast", 5, false, 0, {2}},
                                           LevelCase{"NextLevelAboveTheChildrenShowsTheLast", 3, true, 0, {2}},
                                           LevelCase{"LevelZero", 0, false, 0, {}}),
                         [](const ::testing::TestParamInfo<LevelCase>& test) { return std::string(test.param.name); });

} // namespace
