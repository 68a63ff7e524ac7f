// The coin packs on the emulated device: a pack's coins arrive 0.1 s after each SUCC with the
// profile saved, other results and other platforms grant nothing, identifiers are read after
// their first four characters, and a result that finds its Vorrel or the whole game gone does nothing.
#include "RewardsTestGame.h"
#include "platform/native/NativeTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using rewards_testing::RewardsTestGame;
using Strings = std::vector<std::string>;

namespace {

class CoinPacks : public ::testing::Test {
protected:
    CoinPacks() { device.sdk->setReportPlan("showVideo", {.manual = true, .codes = {}}); }

    // A started game with no request pending, whose next commit holds exactly the keys written
    // from now on, and whose log starts empty. Coins are left out when `coins` is empty.
    std::unique_ptr<RewardsTestGame> startedGame(std::optional<int> coins = 250) {
        device.sdk->releasePending();
        auto game = std::make_unique<RewardsTestGame>();
        game->engine().step();
        game->markEveryKeyUnwritten();
        if (coins) game->settings().setInt("COINS", *coins);
        game->engine().step();
        game->commits.clear();
        game->engine().log().takeNew();
        return game;
    }
    void deliver(std::int32_t code) { ASSERT_EQ(device.sdk->deliver(code).delivered, 1u); }

    nativetest::OnEmulatedDevice device;
};

TEST_F(CoinPacks, EachPackAddsItsCoinsATenthOfASecondAfterSuccAndSavesTheProfile) {
    struct Case {
        const char* id;
        int coins;
        int saveNoNet;    // "SAVENONET" after the grant: 0 when the plain save ran last
        Strings logLines; // the plain save logs "SETADO" and the coin text
    };
    for (const Case& each : {Case{"gold1000", 1000, 1, {}}, Case{"gold5000", 5000, 1, {}},
                             Case{"gold10000", 10000, 1, {}}, Case{"gold100000", 100000, 0, {"SETADO", "100250"}}}) {
        SCOPED_TRACE(each.id);
        auto game = startedGame();
        game->coinPanel().buy(each.id);
        deliver(1);
        deliver(3);
        game->engine().stepFrames(6); // 0.1 s less one frame
        EXPECT_EQ(game->coins(), 250);
        EXPECT_EQ(game->commits.size(), 0u);
        game->engine().step();
        EXPECT_EQ(game->coins(), 250 + each.coins);
        EXPECT_EQ(game->store().coinString, std::to_string(250 + each.coins));
        EXPECT_EQ(game->settings().getInt("SAVENONET"), each.saveNoNet);
        ASSERT_EQ(game->commits.size(), 1u);
        auto written = game->keysOfLastCommit();
        EXPECT_NE(std::find(written.begin(), written.end(), "LEVEL"), written.end()) << "the offline save ran";
        EXPECT_EQ(game->engine().log().takeNew(), each.logLines);
        EXPECT_EQ(game->errors, Strings{});
    }
}

TEST_F(CoinPacks, ResultsOtherThanSuccAndOtherPlatformsGrantNothing) {
    for (std::int32_t code : {0, 2, 3, 4}) {
        SCOPED_TRACE(code);
        auto game = startedGame();
        device.sdk->clearCalls();
        game->coinPanel().buy("gold1000");
        deliver(code);
        if (code != 0 && code != 3) deliver(3); // the request ends
        game->engine().stepFrames(30);
        EXPECT_EQ(game->coins(), 250);
        EXPECT_EQ(game->commits.size(), 0u);
        EXPECT_EQ(device.sdk->calls(), Strings{"showVideo"});
    }
    auto game = startedGame();
    device.device.platform = engine::PlatformKind::Desktop;
    device.sdk->clearCalls();
    game->coinPanel().buy("gold1000");
    game->engine().stepFrames(30);
    EXPECT_EQ(game->coins(), 250);
    EXPECT_EQ(device.sdk->calls(), Strings{}) << "off the device no native call is made";
}

TEST_F(CoinPacks, AnIdentifierIsReadAfterItsFirstFourCharactersAndABadOneRequestsNoVideo) {
    struct Case {
        std::string id;
        bool requested;
        int granted;
    };
    const Case cases[] = {
        {"abcd1000", true, 1000}, {"金币金币5000", true, 5000},
        {"gold2000", true, 0},    {"gold-1000", true, 0},
        {"", false, 0},           {"gol", false, 0},
        {"gold", false, 0},       {"gold12x", false, 0},
        {"gold 100", false, 0},   {"gold+100", false, 0},
        {"goldabc", false, 0},    {"gold99999999999", false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.id);
        auto game = startedGame();
        device.sdk->clearCalls();
        EXPECT_NO_THROW(game->coinPanel().buy(each.id));
        EXPECT_EQ(device.sdk->calls().size(), each.requested ? 1u : 0u);
        EXPECT_EQ(game->errors.size(), each.requested ? 0u : 1u) << "a bad identifier is reported";
        if (!each.requested) continue;
        deliver(1);
        deliver(3);
        game->engine().stepFrames(10);
        EXPECT_EQ(game->coins(), 250 + each.granted);
        EXPECT_EQ(game->commits.size(), each.granted ? 1u : 0u) << "an amount that is no pack saves nothing";
    }
}

TEST_F(CoinPacks, TwoSuccOnOneRequestGrantTwiceAndTheSumStopsAtTheLimit) {
    auto game = startedGame(std::numeric_limits<int>::max() - 1500);
    game->coinPanel().buy("gold1000");
    deliver(1);
    deliver(1);
    deliver(3);
    game->engine().stepFrames(10);
    EXPECT_EQ(game->coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(game->store().coinString, std::to_string(std::numeric_limits<int>::max()));

    game.reset();
    game = startedGame(std::nullopt);
    game->coinPanel().buy("gold1000");
    deliver(1);
    game->engine().stepFrames(10);
    EXPECT_EQ(game->coins(), 1000) << "coins of no number count as 0";
}

TEST_F(CoinPacks, AResultThatFindsItsVorrelOrTheGameGoneDoesNothing) {
    auto game = startedGame();
    game->coinPanel().buy("gold1000");
    game->engine().destroy(game->object(Kelp::Vorrel::objectName));
    game->engine().step();
    deliver(1);
    game->engine().stepFrames(10);
    EXPECT_EQ(game->coins(), 250);

    game.reset();
    game = startedGame();
    game->coinPanel().buy("gold1000");
    game->coinPanel().buy("gold5000");
    ASSERT_EQ(device.sdk->deliver(1).delivered, 2u); // granted in frames that never run
    game.reset();
    ASSERT_EQ(device.sdk->deliver(1).delivered, 2u); // the engine and its queue are gone
    EXPECT_EQ(device.sdk->reportFailures(), Strings{});
}

TEST_F(CoinPacks, TheCoinPanelLabelsItsPacksAndFindsTheSharedVorrelWhenEnabled) {
    auto game = startedGame();
    auto& panel = game->coinPanel();
    for (auto* label : {&panel.Gold1000, &panel.Gold5000, &panel.Gold10000, &panel.Gold100000})
        EXPECT_EQ((*label)->text, "看视频得奖励");
    EXPECT_EQ(panel.VorrelPush.get(), Kelp::Vorrel::instance.get());
    EXPECT_EQ(Kelp::Vorrel::instance->PC.get(), &game->store());
}

} // namespace
