// The match controller: set-up from the stored room, the kill's rewards, the end-of-match panel,
// the experience bar's animation with its level-up pause, and the buttons.
#include "MatchTestScene.h"

#include <gtest/gtest.h>

#include <limits>

using namespace match_testing;
using match::RoomController;

namespace {

// Takes the lines logged since the last call. A call whose result is dropped marks a starting
// point, so that the set-up's lines stay out of a later comparison.
std::vector<std::string> logSince(engine::Engine& e) { return e.log().takeNew(); }

struct RoomCase {
    const char* name;
    profile_testing::Prefs stored;
    int room;          // the room played
    bool reportsError; // a stored number outside the list
};

class RoomSetUp : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomSetUp, TakesTheStoredRoomsRewardsAndSwitchesOnOnlyItsBotGroup) {
    const RoomCase& each = GetParam();
    // Each room is {XPRate, GoldGain, GoldWaste}. The two rooms differ in every number, so a
    // reward taken from the wrong room shows.
    MatchTestGame game(each.stored, {{1, 10, 50}, {3, 25, 200}});
    RoomController& controller = game.controller();
    int gains[] = {10, 25};
    int rates[] = {1, 3};
    EXPECT_EQ(controller.RoomMoney, gains[each.room]);
    EXPECT_EQ(controller.XPRate, rates[each.room]);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(controller.RoomsList[std::size_t(i)].BotSpawn->activeSelf(), i == each.room) << "group " << i;
    // The summary shows the room's fee and the restart charges it, so both need the room again
    // after set-up. A stored number outside the list must not add a second error here.
    controller.EndGame();
    controller.RestartGame();
    EXPECT_EQ(game.errors.size(), each.reportsError ? 1u : 0u) << "a fallback is reported once, not per lookup";
}

// With two rooms the valid numbers are 0 and 1. Both 7 and -1 must fall back to room 0, with its
// rewards and its bot group, while a missing key means room 0 without any error.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomSetUp,
    ::testing::Values(RoomCase{"NoRoomKeyPlaysRoomZero", {}, 0, false},
                      RoomCase{"StoredRoomOne", {{"ROOM", 1}}, 1, false},
                      RoomCase{"AStoredNumberPastTheListFallsBackToRoomZero", {{"ROOM", 7}}, 0, true},
                      RoomCase{"ANegativeStoredNumberFallsBackToRoomZero", {{"ROOM", -1}}, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

struct KillCase {
    const char* name;
    int xpRate;
    int level;
    int experience;
};

class KillExperience : public ::testing::TestWithParam<KillCase> {};

// The gain is 50 * rate / level in whole numbers, raised to 1 when it comes out lower: 50 / 3
// gives 16, rate 0 gives 0 and pays 1, rate -2 gives -100 and pays 1. Level 0 also pays 1, so it
// must not reach the division.
TEST_P(KillExperience, IsFiftyTimesTheRateOverTheLevelAndAtLeastOne) {
    const KillCase& each = GetParam();
    MatchTestGame game({{"COINS", 100}, {"XP", 0}}, {{each.xpRate, 10, 50}});
    RoomController& controller = game.controller();
    controller.Level = each.level;
    // Only the difference is the kill's gain. The profile starts at 0 experience and no case gains
    // more than 50, so the level-up at 1000 stays out of these sums.
    int before = controller.XPGain;
    controller.CreditKill();
    EXPECT_EQ(controller.XPGain - before, each.experience);
    EXPECT_EQ(game.store().XP, each.experience);
    EXPECT_EQ(controller.Kills, 1);
    EXPECT_EQ(controller.Golds, 10);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillExperience,
                         ::testing::Values(KillCase{"RateOneLevelOne", 1, 1, 50},
                                           KillCase{"RateOneLevelThree", 1, 3, 16}, KillCase{"RateZero", 0, 1, 1},
                                           KillCase{"LevelZeroPaysOne", 5, 0, 1},
                                           KillCase{"NegativeRatePaysOne", -2, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// 990 + 50 = 1040 passes the threshold of 1000, so the level becomes 2, the 40 left over are kept
// and the next threshold is 1500. The log shows the coin text before and after the payment, 120
// and then 130.
TEST(RoomControllerRewards, AKillPaysIntoTheProfileWithItsLogLinesAndRaisesTheLevelAtTheThreshold) {
    MatchTestGame game({{"COINS", 120}, {"XP", 990}}, {{1, 10, 50}});
    // Drops the lines of the set-up, since the comparison below is for the whole list.
    logSince(game.engine());
    game.controller().CreditKill();
    EXPECT_EQ(logSince(game.engine()),
              (std::vector<std::string>{"Coin10", "String120", "Coin10", "String130", "XP1040", "Level1000"}));
    auto& store = game.store();
    EXPECT_EQ(store.Level, 2);
    EXPECT_EQ(store.XP, 40);
    EXPECT_EQ(store.XPNextLevel, 1500);
    EXPECT_EQ(store.coinString, "130");
    game.engine().step();
    EXPECT_EQ(game.settings().getInt("COINS"), 130);
    EXPECT_EQ(game.settings().getInt("XP"), 40) << "the offline save writes the experience";
    EXPECT_EQ(game.settings().getInt("LEVEL"), 2);
}

// Both sums would pass the largest int: the profile has room for 5 more coins and the match's
// count for 3, while a kill pays 10. Signed overflow is undefined in C++, so the limit has to be
// applied before the sum wraps.
TEST(RoomControllerRewards, CoinSumsStopAtTheLargestCoinCountInsteadOfWrapping) {
    int most = std::numeric_limits<int>::max();
    MatchTestGame game({{"COINS", most - 5}}, {{1, 10, 50}});
    game.controller().Golds = most - 3;
    game.controller().CreditKill();
    EXPECT_EQ(game.store().coinString, std::to_string(most));
    EXPECT_EQ(game.settings().getInt("COINS"), most);
    EXPECT_EQ(game.controller().Golds, most);
}

TEST(RoomControllerEnd, TheSummaryShowsThisMatchsKillsCoinsAndThePriceOfAnotherTry) {
    MatchTestGame game({{"COINS", 500}, {"XP", 250}}, {{1, 10, 50}});
    RoomController& controller = game.controller();
    controller.CreditKill();
    controller.CreditKill();
    controller.EndGame();
    EXPECT_TRUE(game.object("DeadPanel").activeSelf());
    EXPECT_EQ(game.object("KillText").getComponent<engine::Text>()->text, "2");
    EXPECT_EQ(game.object("CoinsText").getComponent<engine::Text>()->text, "20") << "this match's coins, not the total";
    EXPECT_EQ(game.object("PlayAgainText").getComponent<engine::Text>()->text, "-50");
    // 250 / 1000, the experience before the match: the two kills have added 100, but the bar
    // starts from the old value and rises only as frames run.
    EXPECT_FLOAT_EQ(controller.Barupto->value(), 0.25f);
    EXPECT_TRUE(controller.End);
}

// The price of another try reads as what leaves the coins, "-0" for a free room.
TEST(RoomControllerEnd, ThePriceOfAnotherTryReadsMinusTheFeeEvenForAFreeRoom) {
    // Fee 0 tells a minus sign put before the number from a negated number, which would read "0".
    for (auto [fee, shown] : {std::pair{0, "-0"}, std::pair{1, "-1"}, std::pair{700, "-700"}}) {
        MatchTestGame game({{"COINS", 500}}, {{1, 10, fee}});
        game.controller().EndGame();
        EXPECT_EQ(game.object("PlayAgainText").getComponent<engine::Text>()->text, shown) << fee;
    }
}

// Runs frames until the bar stops or the level-up pause begins; returns the bar's values seen.
std::vector<float> animate(MatchTestGame& game, int frames = 60) {
    std::vector<float> seen;
    // A step comes before each reading, so the value before the first frame is not recorded. Only
    // a time scale of 0 ends the loop early; a bar that stands still uses up the frames and adds
    // nothing, since equal neighbours are kept once.
    for (int i = 0; i < frames; ++i) {
        game.engine().step();
        float value = game.controller().Barupto->value();
        if (seen.empty() || seen.back() != value) seen.push_back(value);
        if (game.engine().time().timeScale == 0.0f) break;
    }
    return seen;
}

// 500 + 600 = 1100 against a threshold of 1000 makes the target 1.1. The bar climbs from 0.5 to
// 1.0, the level-up empties it, and 100 experience is left to count towards 1500.
TEST(RoomControllerEnd, TheBarRisesInStepsOfATenthPausesAtTheLevelUpAndGoesOnAfterResume) {
    MatchTestGame game({{"COINS", 0}, {"XP", 500}}, {{12, 10, 50}}); // 600 experience a kill at level 1
    RoomController& controller = game.controller();
    EXPECT_FLOAT_EQ(controller.Barprogress->value(), 0.5f);
    controller.CreditKill();
    controller.EndGame();
    logSince(game.engine());

    std::vector<float> seen = animate(game);
    ASSERT_GE(seen.size(), 5u);
    // The last value is the emptied bar, so the full one is just before it. Repeated steps of 0.1
    // add up rounding errors, hence the tolerance.
    EXPECT_NEAR(seen[seen.size() - 2], 1.0f, 1e-5f) << "0.5, 0.6 ... 1.0, then the level-up empties it";
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(game.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(game.object("LevelUpPanel").activeSelf());
    EXPECT_EQ(controller.XPGain, 100);
    EXPECT_EQ(controller.Level, 2);
    EXPECT_EQ(controller.XptoNext, 1500);
    std::vector<std::string> lines = logSince(game.engine());
    EXPECT_EQ(lines[0], "1.1") << "the target, then the bar, each frame";
    EXPECT_EQ(lines[1], "0.5");
    EXPECT_EQ(lines.back(), "UPOU");

    for (int i = 0; i < 10; ++i) game.engine().step();
    EXPECT_FLOAT_EQ(controller.Barupto->value(), 0.0f) << "paused while the time scale is 0";
    // Play ends the pause. The new target is 100 / 1500, about 0.067, so the first step to 0.1
    // already passes it.
    controller.Play();
    animate(game);
    EXPECT_FLOAT_EQ(controller.Barupto->value(), 0.1f) << "one step passes 100 / 1500 and the bar stops";
    EXPECT_FALSE(controller.End);
    EXPECT_EQ(game.engine().time().timeScale, 1.0f);
}

struct ArrivalCase {
    const char* name;
    int startXp;
    int gained; // experience of the one kill (rate x 50 at level 1)
    float bar;  // where the bar stops
    bool levelUp;
};

class BarArrival : public ::testing::TestWithParam<ArrivalCase> {};

// The bar moves by 0.1 and stops once it has reached the target. 950 / 1000 is passed in the step
// from 0.9 to 1.0, so the bar looks full without a level-up; 250 / 1000 stops at 0.3. A target of
// exactly 1.0 does level up, but leaves the bar full.
TEST_P(BarArrival, StopsAtOrOneStepPastTheTarget) {
    const ArrivalCase& each = GetParam();
    // Turns the wanted gain back into a room rate, 250 / 50 = 5, so `gained` must be a multiple of
    // 50.
    MatchTestGame game({{"XP", each.startXp}}, {{each.gained / 50, 10, 50}});
    game.controller().CreditKill();
    game.controller().EndGame();
    animate(game);
    EXPECT_NEAR(game.controller().Barupto->value(), each.bar, 1e-5f);
    EXPECT_EQ(game.engine().time().timeScale == 0.0f, each.levelUp);
    EXPECT_EQ(game.object("LevelUpPanel").activeSelf(), each.levelUp);
}

INSTANTIATE_TEST_SUITE_P(Bars, BarArrival,
                         ::testing::Values(ArrivalCase{"ExactlyTheThresholdStaysFull", 900, 100, 1.0f, true},
                                           ArrivalCase{"NinetyFiveHundredthsJumpsToFull", 900, 50, 1.0f, false},
                                           ArrivalCase{"AQuarterStopsOneStepPast", 0, 250, 0.3f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RoomControllerButtons, PlayAgainChargesTheFeeOnceAndReloadsEvenWhenPressedTwice) {
    MatchTestGame game({{"COINS", 50}}, {{1, 10, 50}});
    RoomController& controller = game.controller();
    // A Ref turns empty when its object is destroyed, which is how the tests detect a reload. The
    // plain reference above must not be used after the step that reloads the scene.
    engine::Ref<RoomController> before = controller;
    controller.RestartGame();
    controller.RestartGame();
    EXPECT_EQ(game.store().coinString, "0");
    EXPECT_EQ(game.settings().getInt("COINS"), 0);
    game.engine().step();
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_NE(RoomController::find(game.engine()), nullptr);
}

// One coin short of the fee. The panel names the whole price, 50, and not the missing 1.
TEST(RoomControllerButtons, PlayAgainWithoutTheFeeShowsTheNoCoinPanelWithTheFullFeeAndChargesNothing) {
    MatchTestGame game({{"COINS", 49}}, {{1, 10, 50}});
    engine::Ref<RoomController> before = game.controller();
    game.controller().RestartGame();
    EXPECT_TRUE(game.object("NoCoin").activeSelf());
    EXPECT_EQ(game.object("NoCoin").findChild("Valor")->getComponent<engine::Text>()->text, "50");
    // Gives a reload the frame it would need, so that `before` still being set proves there was
    // none.
    game.engine().step();
    EXPECT_EQ(game.settings().getInt("COINS"), 49);
    EXPECT_TRUE(before) << "no reload";
}

TEST(RoomControllerButtons, PlayAgainWithACoinTextThatIsNoNumberChargesNothingAndSaysSo) {
    MatchTestGame game({{"COINS", 500}}, {{1, 10, 50}});
    engine::Ref<RoomController> before = game.controller();
    // Reading only the leading 5 would give too few coins for the fee of 50 and open the NoCoin
    // panel. The text must be refused as a whole and reported as one error.
    game.store().coinString = "5x";
    game.controller().RestartGame();
    game.engine().step();
    EXPECT_EQ(game.settings().getInt("COINS"), 500);
    EXPECT_TRUE(before) << "no reload";
    EXPECT_FALSE(game.object("NoCoin").activeSelf()) << "not a want of coins";
    EXPECT_EQ(game.errors.size(), 1u);
}

TEST(RoomControllerButtons, LeavingDuringTheLevelUpPauseSetsTheTimeScaleBackToOne) {
    for (bool home : {false, true}) {
        // 900 + 2 * 50 reaches 1000 exactly, which brings on the pause. The coins cover the fee of
        // 50, so play again really leaves the match instead of opening the NoCoin panel.
        MatchTestGame game({{"COINS", 100}, {"XP", 900}}, {{2, 10, 50}});
        game.controller().CreditKill();
        game.controller().EndGame();
        animate(game);
        ASSERT_EQ(game.engine().time().timeScale, 0.0f);
        if (home) game.controller().OnHome();
        else game.controller().RestartGame();
        // The time scale belongs to the engine and not to the scene's objects, so both ways out
        // have to restore it themselves.
        EXPECT_EQ(game.engine().time().timeScale, 1.0f) << (home ? "home" : "play again");
    }
}

TEST(RoomControllerButtons, ASecondGiveUpInTheSameFrameDoesNothing) {
    MatchTestGame game({{"COINS", 100}}, {{1, 10, 50}});
    game.controller().OnQuit();
    // Makes the two summaries differ: had the second press acted, the text would read "1".
    game.controller().CreditKill(); // a kill between the two presses
    game.controller().OnQuit();
    EXPECT_EQ(game.object("KillText").getComponent<engine::Text>()->text, "0") << "the summary of the first press";
    game.engine().step();
    game.controller().OnQuit();
    EXPECT_EQ(game.object("KillText").getComponent<engine::Text>()->text, "1") << "a press in a later frame acts";
}

// The scene holds the profile store and the controller but no character, so giving up must end the
// match without a player to act on, and without reporting an error.
TEST(RoomControllerButtons, GivingUpWithoutAPlayerStillEndsTheMatch) {
    MatchTestGame game({{"COINS", 100}}, {{1, 10, 50}});
    game.controller().OnQuit();
    EXPECT_TRUE(game.object("DeadPanel").activeSelf());
    EXPECT_TRUE(game.controller().End);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

} // namespace
