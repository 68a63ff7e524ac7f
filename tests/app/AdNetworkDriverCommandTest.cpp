// The driver's "adnetwork" command: settings, answers and events by hand, and malformed commands
// that must answer an error and change nothing.
#include "app/AdNetworkDriverCommand.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The fixture ties the ad network, which it only references, to a small one-scene game for the
// length of a test, and run() hands it one JSON line as the driver would. The destructor unbinds
// before the game member is destroyed, so the network is never left pointing at a dead engine.
class AdNetworkDriverCommand : public ::testing::Test {
protected:
    AdNetworkDriverCommand() { network.bindEngine(&game); }
    ~AdNetworkDriverCommand() override { network.bindEngine(nullptr); }
    json run(const char* line) { return app::runAdNetworkCommand(network, json::parse(line)); }

    engine::Engine game{testing_support::scenesOf({[](engine::Engine&) {}})};
    engine::AdNetwork& network = engine::AdNetwork::current();
};

TEST_F(AdNetworkDriverCommand, SetsTheStandInAnswersLoadsAndRaisesEventsByHand) {
    game.step();
    EXPECT_EQ(run(R"({"op":"adnetwork","fill":"manual","loadDelay":2,"show":"closedOnly"})"),
              json::parse(R"({"ok":true,"fill":"manual","loadDelay":2.0,"show":"closedOnly"})"));
    network.initialize("app");
    network.rewardedVideo().load({}, "unit");
    int rewards = 0;
    // The token is kept to the end of the test, and the state snapshot below must count this one
    // handler under "rewarded".
    auto token = network.rewardedVideo().rewarded.subscribe([&](auto&, auto&) { ++rewards; });
    json answer = run(R"({"op":"adnetwork","answer":"video","deliver":"rewarded","state":true})");
    EXPECT_EQ(answer["answered"], 1);
    EXPECT_EQ(answer["delivered"], "rewarded");
    EXPECT_EQ(answer["state"]["loads"], json::array({"unit"}));
    EXPECT_EQ(answer["state"]["handlers"]["rewarded"], 1);
    // The answered load and the reward are checked after one more frame, not straight after the
    // command.
    game.step();
    EXPECT_TRUE(network.rewardedVideo().isLoaded());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkDriverCommand, AMalformedCommandAnswersAnErrorAndChangesNothing) {
    // Apart from the unknown fill and the wrong op, each line pairs a valid "fill":"video" with
    // one bad part, so a command applied halfway would show up as a changed fill.
    for (const char* line :
         {R"({"op":"adnetwork","fill":"video","colour":1})", R"({"op":"adnetwork","fill":"some"})",
          R"({"op":"adnetwork","fill":"video","loadDelay":-1})", R"({"op":"adnetwork","fill":"video","loadDelay":"1"})",
          R"({"op":"adnetwork","fill":"video","loadDelay":4000})",
          R"({"op":"adnetwork","fill":"video","show":"rewarded"})",
          R"({"op":"adnetwork","fill":"video","answer":"yes"})",
          R"({"op":"adnetwork","fill":"video","deliver":"loaded"})", R"({"op":"adnetwork","fill":"video","state":1})",
          R"({"op":"native","fill":"video"})"}) {
        SCOPED_TRACE(line);
        // Manual is set afresh for each line, so a change let through by one case cannot spill
        // into the next.
        network.setSettings({.fill = engine::AdFill::Manual});
        json answer = run(line);
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_TRUE(answer["error"].is_string());
        EXPECT_EQ(network.settings().fill, engine::AdFill::Manual);
    }
    // Without an engine even a well-formed event is refused. The fixture's destructor then unbinds
    // a second time, which must stay harmless.
    network.bindEngine(nullptr);
    EXPECT_FALSE(run(R"({"op":"adnetwork","deliver":"closed"})")["ok"].get<bool>()) << "no game to receive it";
}

} // namespace
