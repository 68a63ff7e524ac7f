// The ad network's stand-in: when loads are answered and how, what a shown video reports, and
// subscriptions that end with their tokens. Every event reaches the handlers in a frame's
// main-thread phase, never inside the call that caused it.
#include "platform/adnetwork/AdNetwork.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The network is one shared object reached through current(), so it outlives each test. The
// constructor binds it to this test's game, and the destructor unbinds it while the game member
// still exists, so the network is not left pointing at a destroyed engine.
class AdNetworkStandIn : public ::testing::Test {
protected:
    AdNetworkStandIn() {
        game.step();
        network.bindEngine(&game);
        // The returned tokens are kept in the fixture because a token that is dropped ends its
        // subscription at once.
        subscriptions.push_back(video.rewarded.subscribe([this](auto&, auto&) { heard.push_back("rewarded"); }));
        subscriptions.push_back(video.closed.subscribe([this](auto&, auto&) { heard.push_back("closed"); }));
        subscriptions.push_back(video.failedToLoad.subscribe([this](auto&, const AdLoadFailure& failure) {
            heard.push_back("failedToLoad");
            failures.push_back(failure.message);
        }));
    }
    ~AdNetworkStandIn() override { network.bindEngine(nullptr); }

    // The settings go in before the load, since they decide how and when that load is answered;
    // the load itself must come after initialising or it fails.
    void loadAfterInitialising(AdNetworkSettings settings) {
        network.setSettings(settings);
        network.initialize("app-1");
        video.load({}, "unit-1");
    }

    Engine game{testing_support::scenesOf({[](Engine&) {}})};
    AdNetwork& network = AdNetwork::current();
    RewardedVideoAd& video = network.rewardedVideo();
    std::vector<AdSubscription> subscriptions;
    std::vector<std::string> heard;
    std::vector<std::string> failures;
};

TEST_F(AdNetworkStandIn, ALoadIsAnsweredByItsFillOnceItsDelayIsOver) {
    struct Case {
        AdFill fill;
        bool loaded;
        std::vector<std::string> heard;
    };
    for (const Case& each : {Case{AdFill::Video, true, {}}, Case{AdFill::Failure, false, {"failedToLoad"}}}) {
        SCOPED_TRACE(std::string(toString(each.fill)));
        // Binding again starts the network's record and its loaded video afresh: the second case
        // finds no video and just one load listed, although the first case loaded one. The
        // subscriptions survive it, so the heard events are cleared by hand.
        network.bindEngine(&game);
        heard.clear();
        loadAfterInitialising({.fill = each.fill, .loadDelaySeconds = 0.5});
        // The delay is 0.5 seconds. At 0.45 the load is still pending, and the further 0.1 takes
        // the clock to 0.55, past the answer.
        game.stepSeconds(0.45);
        EXPECT_FALSE(video.isLoaded());
        EXPECT_EQ(heard, std::vector<std::string>{});
        EXPECT_EQ(network.state().pendingLoads, 1u);
        game.stepSeconds(0.1);
        EXPECT_EQ(video.isLoaded(), each.loaded);
        EXPECT_EQ(heard, each.heard);
        EXPECT_EQ(network.state().pendingLoads, 0u);
        EXPECT_EQ(network.state().loads, std::vector<std::string>{"unit-1"});
    }
}

// A menu loads a video each time it shows, so a long session makes loads without end: what the
// network keeps of them stops growing, the latest at hand.
TEST_F(AdNetworkStandIn, ASessionOfManyLoadsKeepsOnlyTheLatestHundred) {
    network.setSettings({.fill = AdFill::Video, .loadDelaySeconds = 0.0});
    network.initialize("app-1");
    std::size_t keptAfter150 = 0;
    for (int load = 1; load <= 250; ++load) {
        video.load({}, "unit-" + std::to_string(load));
        game.step();
        // The count is taken in mid-run as well as at the end, to show that the list stays at 100
        // rather than being cut once. After 250 loads the latest hundred run from 151 to 250.
        if (load == 150) keptAfter150 = network.state().loads.size();
    }
    std::vector<std::string> loads = network.state().loads;
    EXPECT_EQ(keptAfter150, 100u);
    ASSERT_EQ(loads.size(), 100u);
    EXPECT_EQ(loads.front(), "unit-151");
    EXPECT_EQ(loads.back(), "unit-250");
    EXPECT_EQ(network.state().pendingLoads, 0u);
}

TEST_F(AdNetworkStandIn, AManualFillWaitsUntilItsLoadsAreAnsweredByHand) {
    loadAfterInitialising({.fill = AdFill::Manual, .loadDelaySeconds = 0.0});
    // The delay is zero and half a minute passes, so only the manual fill can be what holds the
    // answer back.
    game.stepSeconds(30);
    EXPECT_FALSE(video.isLoaded());
    EXPECT_EQ(network.answerPendingLoads(true), 1u);
    EXPECT_FALSE(video.isLoaded()) << "the answer arrives in the next frame";
    game.step();
    EXPECT_TRUE(video.isLoaded());
    video.load({}, "unit-1");
    // A load made while a video is already there still waits as a pending one, so the count is 1
    // again.
    EXPECT_EQ(network.answerPendingLoads(false), 1u);
    game.step();
    EXPECT_EQ(heard, std::vector<std::string>{"failedToLoad"});
    EXPECT_TRUE(video.isLoaded()) << "a failed reload leaves the loaded video in place";
}

TEST_F(AdNetworkStandIn, ALoadBeforeInitialisingOrForNoAdUnitFails) {
    video.load({}, "unit-1");
    // An empty application id does not initialise the network, so the second load fails for the
    // same reason as the first. The third has an initialised network but no unit. All three
    // failures arrive together in the one step below, in the order of the loads.
    network.initialize("");
    video.load({}, "unit-1");
    network.initialize("app-1");
    video.load({}, "");
    game.step();
    EXPECT_EQ(failures, (std::vector<std::string>{"the ad network is not initialised",
                                                  "the ad network is not initialised", "no ad unit was given"}));
    EXPECT_EQ(network.state().applicationId, "app-1");
}

TEST_F(AdNetworkStandIn, AShownVideoReportsItsOutcomeInTheNextFrameAndIsUsedUp) {
    struct Case {
        AdShowOutcome show;
        std::vector<std::string> heard;
    };
    for (const Case& each : {Case{AdShowOutcome::RewardedThenClosed, {"rewarded", "closed"}},
                             Case{AdShowOutcome::ClosedOnly, {"closed"}}}) {
        SCOPED_TRACE(std::string(toString(each.show)));
        network.bindEngine(&game);
        heard.clear();
        loadAfterInitialising({.fill = AdFill::Video, .loadDelaySeconds = 0.0, .show = each.show});
        game.step();
        ASSERT_TRUE(video.isLoaded());
        video.show();
        EXPECT_EQ(heard, std::vector<std::string>{}) << "nothing is reported inside show()";
        EXPECT_FALSE(video.isLoaded());
        game.step();
        EXPECT_EQ(heard, each.heard);
        video.show(); // nothing loaded: nothing shown, nothing reported
        game.step();
        EXPECT_EQ(heard, each.heard);
        // The second show() had no video, so it is not counted. The count also starts again with
        // each binding; otherwise the second case would read 2.
        EXPECT_EQ(network.state().shows, 1u);
    }
}

TEST_F(AdNetworkStandIn, AResetTokenEndsItsSubscriptionEvenWhileTheEventIsBeingRaised) {
    int victimCalls = 0;
    // The victim is declared before the remover, whose handler refers to it, and subscribed after
    // it, so the remover's handler runs first.
    AdSubscription victim;
    AdSubscription remover = video.rewarded.subscribe([&](auto&, auto&) { victim.reset(); });
    victim = video.rewarded.subscribe([&](auto&, auto&) { ++victimCalls; });
    // These are the fixture's own rewarded handler and the two added here; after the event the
    // victim's is gone and 2 are left.
    EXPECT_EQ(network.state().rewardedHandlers, 3u);
    network.deliverRewarded();
    game.step();
    EXPECT_EQ(victimCalls, 0) << "removed by an earlier handler of the same event";
    EXPECT_EQ(network.state().rewardedHandlers, 2u);

    {
        // The token dies at the closing brace, before the closed event is posted, so only the
        // fixture's handler hears that event.
        AdSubscription scoped = video.closed.subscribe([&](auto&, auto&) { ++victimCalls; });
    }
    network.deliverClosed();
    game.step();
    EXPECT_EQ(victimCalls, 0) << "a dropped token unsubscribes";
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(AdNetworkStandIn, EventsPostedForAGameThatQuitAreNeverRaised) {
    // The event is only posted here. The game quits before the frame that would raise it, so the
    // handlers hear nothing.
    network.deliverRewarded();
    game.quit();
    game.step();
    EXPECT_EQ(heard, std::vector<std::string>{});
    network.bindEngine(nullptr);
    // With no engine bound there is no frame to raise an event in, and the call answers false.
    EXPECT_FALSE(network.deliverRewarded());
}

} // namespace
