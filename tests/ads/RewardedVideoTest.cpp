// The ad network's rewarded video in the game: load at every enable, the single 8-second loaded
// check (also from the inventory object), RewardObject hidden on a failed load and on a press with
// nothing loaded, 100 coins per rewarded event, and one set of handlers per behaviour.
#include "RewardsTestGame.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AdFill;
using engine::AdNetwork;
using rewards_testing::RewardsTestGame;
using Strings = std::vector<std::string>;

namespace {

// Runs the rewarded video inside a small game and steps its engine frame by frame, so the loaded
// check and the rewards fall on known frames. Each test picks through start() how the ad network
// answers loads, then presses the button or delivers rewards by hand. It reads the outcome from
// the network's counters, the coins and the visible objects. The network is one shared object,
// while the game is built anew by each start().
class RewardedVideoInGame : public ::testing::Test {
protected:
    // Loads the scene, whose video panel is enabled at once, with the stand-in set to `fill`.
    void start(AdFill fill, double loadDelay = 0.0, profile_testing::Prefs stored = {}) {
        // Assigning over a live game would destroy it after the new one was built, and its
        // destructor would unbind the network from the new engine.
        game.reset(); // one game at a time: each binds the ad network to its engine
        game = std::make_unique<RewardsTestGame>(std::move(stored));
        network.setSettings({.fill = fill, .loadDelaySeconds = loadDelay});
        game->engine().step();
    }
    bool rewardObjectShown() { return game->object("RewardObject").activeSelf(); }
    // Off and on with no frame between, so the behaviour goes through a disable and an enable
    // before the engine steps again.
    void reopen(const char* root) {
        game->object(root).setActive(false);
        game->object(root).setActive(true);
    }

    AdNetwork& network = AdNetwork::current();
    std::unique_ptr<RewardsTestGame> game;
};

TEST_F(RewardedVideoInGame, AnEnableLoadsItsUnitAndEightSecondsLaterALoadedVideoHidesRewardObject) {
    for (AdFill fill : {AdFill::Video, AdFill::Manual}) {
        SCOPED_TRACE(std::string(engine::toString(fill)));
        start(fill, 0.5);
        EXPECT_EQ(network.state().applicationId, Kelp::RewardedVideo::defaultAppID);
        EXPECT_EQ(network.state().loads, Strings{Kelp::RewardedVideo::defaultRewardID});
        // start() has already run one frame, so this reaches frame 479 of the 480 that make 8 s at
        // 60 frames a second. The next step is the check itself.
        game->engine().stepFrames(478); // 8 s after the enable, less one frame
        EXPECT_TRUE(rewardObjectShown());
        game->engine().step();
        EXPECT_EQ(rewardObjectShown(), fill != AdFill::Video) << "with no video loaded it is left as it was";
        game->engine().stepSeconds(30);
        EXPECT_EQ(network.state().loads.size(), 1u) << "one look, no polling and no retry";
    }
}

TEST_F(RewardedVideoInGame, AFailedLoadOrAPressWithNothingLoadedHidesRewardObject) {
    start(AdFill::Failure, 0.5);
    // With the frame from start() this is about 0.47 s, just before the load fails at 0.5 s. The
    // next 0.1 s passes that point, long before the 8-second check could hide anything.
    game->engine().stepSeconds(0.45);
    EXPECT_TRUE(rewardObjectShown());
    game->engine().stepSeconds(0.1);
    EXPECT_FALSE(rewardObjectShown());

    // A manual fill leaves the load unanswered, so the press finds no video and no show is
    // requested.
    start(AdFill::Manual);
    game->video().ShowRewardedVideo();
    EXPECT_FALSE(rewardObjectShown());
    EXPECT_EQ(network.state().shows, 0u);
}

TEST_F(RewardedVideoInGame, EachRewardedEventPaysAHundredCoinsAndShowsTheGainPanel) {
    start(AdFill::Video);
    // Gives the undelayed load a frame to arrive before the press.
    game->engine().step();
    game->video().ShowRewardedVideo();
    EXPECT_EQ(network.state().shows, 1u);
    game->engine().step();
    EXPECT_EQ(game->coins(), 100) << "missing coins count as 0";
    EXPECT_EQ(game->store().coinString, "100");
    EXPECT_TRUE(game->object("GainGoldPanel").activeSelf());
    EXPECT_FALSE(game->settings().hasKey("SAVENONET")) << "no profile save is asked for";

    network.deliverRewarded(); // the reward's data is ignored: every event pays 100
    game->engine().step();
    EXPECT_EQ(game->coins(), 200);

    // Paying 100 on top of the limit less 50 would overflow by 50; the balance stops at the limit
    // instead.
    start(AdFill::Video, 0.0, {{"COINS", std::numeric_limits<int>::max() - 50}});
    network.deliverRewarded();
    game->engine().step();
    EXPECT_EQ(game->coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(game->errors, Strings{});
}

TEST_F(RewardedVideoInGame, ARewardPaysOnceHoweverOftenThePanelWasOpenedAndNeverAfterItsBehaviourIsGone) {
    start(AdFill::Video);
    // With the first enable and the component's own switch below, this makes five enables. A
    // handler left over from each would pay 500 coins, not 100.
    for (int i = 0; i < 3; ++i) reopen("Reward");
    game->video().setEnabled(false);
    game->video().setEnabled(true);
    EXPECT_EQ(network.state().rewardedHandlers, 1u);
    EXPECT_EQ(network.state().closedHandlers, 1u);
    EXPECT_EQ(network.state().failedToLoadHandlers, 1u);
    network.deliverRewarded();
    game->engine().step();
    EXPECT_EQ(game->coins(), 100);

    game->object("Reward").setActive(false);
    EXPECT_EQ(network.state().rewardedHandlers, 0u) << "a disabled behaviour lets go of its handlers";
    network.deliverRewarded();
    game->engine().step();
    EXPECT_EQ(game->coins(), 100);

    // Enabled again first, so that the destruction has a registered handler to let go of.
    game->object("Reward").setActive(true);
    game->engine().destroy(game->object("Reward"));
    game->engine().step();
    EXPECT_EQ(network.state().rewardedHandlers, 0u) << "a destroyed behaviour lets go of its handlers";
    network.deliverRewarded();
    game->engine().step();
    EXPECT_EQ(game->coins(), 100);
}

TEST_F(RewardedVideoInGame, AfterAVideoWasShownAndClosedNothingIsLoadedUntilTheNextEnable) {
    start(AdFill::Video);
    game->engine().step();
    game->video().ShowRewardedVideo();
    // Enough frames for the video to play and close, yet far short of the 8-second check, so only
    // the second press can hide RewardObject.
    game->engine().stepFrames(5);
    EXPECT_TRUE(rewardObjectShown());
    game->video().ShowRewardedVideo();
    EXPECT_FALSE(rewardObjectShown()) << "the watched video is used up";
    EXPECT_EQ(network.state().shows, 1u);
    EXPECT_EQ(network.state().loads.size(), 1u);
    reopen("Reward");
    EXPECT_EQ(network.state().loads.size(), 2u);
}

TEST_F(RewardedVideoInGame, EnablingTheInventoryRunsTheEightSecondCheckAgainWithoutALoad) {
    start(AdFill::Manual);
    // Lets the first check pass while the load is still pending. Only then is it answered, so a
    // video is loaded that no check has seen.
    game->engine().stepSeconds(9);
    network.answerPendingLoads(true);
    game->engine().step();
    EXPECT_TRUE(rewardObjectShown()) << "the first check found nothing loaded";
    game->object("Inventory").setActive(true);
    // No frame has run since this enable, so the full 480 are counted here: 479 and then one more.
    game->engine().stepFrames(479);
    EXPECT_TRUE(rewardObjectShown());
    game->engine().step();
    EXPECT_FALSE(rewardObjectShown());
    EXPECT_EQ(network.state().loads.size(), 1u);
}

// The video reports closed first; its reward comes later, by hand, after the panel closed or the
// scene went.
TEST_F(RewardedVideoInGame, AVideoItShowedIsPaidOnceWhenItsRewardComesAfterThePanelClosedOrTheSceneChanged) {
    enum class Then { PanelClosed, ObjectDestroyed, SceneLoadedAgain };
    for (Then then : {Then::PanelClosed, Then::ObjectDestroyed, Then::SceneLoadedAgain}) {
        SCOPED_TRACE(int(then));
        start(AdFill::Video);
        // Changed before the press, so the show ends with a close and no reward; the reward waits
        // for deliverRewarded().
        network.setSettings({.fill = AdFill::Video, .loadDelaySeconds = 0.0, .show = engine::AdShowOutcome::ClosedOnly});
        game->engine().step(); // loaded
        game->video().ShowRewardedVideo();
        if (then == Then::PanelClosed) game->object("Reward").setActive(false);
        if (then == Then::ObjectDestroyed) game->engine().destroy(game->object("Reward"));
        if (then == Then::SceneLoadedAgain) game->engine().loadScene(0);
        game->engine().stepFrames(3);
        EXPECT_EQ(game->coins(), 0) << "closed, not rewarded yet";
        // A closed or destroyed panel keeps its handler while the video it showed is unpaid. After
        // a scene load the count is still one, although a new panel has been enabled.
        EXPECT_EQ(network.state().rewardedHandlers, 1u);

        network.deliverRewarded();
        game->engine().step();
        // One event pays 100 even after the scene load, where an unpaid video and a new enabled
        // panel exist together.
        EXPECT_EQ(game->coins(), 100);
        EXPECT_EQ(game->store().coinString, "100") << "reached through the profile store";
        EXPECT_TRUE(game->object("GainGoldPanel").activeSelf());

        network.deliverRewarded(); // no video is owed any more
        game->engine().step();
        // The second event finds the new scene's panel enabled and brings the coins to 200; in the
        // other two cases no handler is left and they stay at 100.
        EXPECT_EQ(game->coins(), then == Then::SceneLoadedAgain ? 200 : 100)
            << "an enabled video panel pays every reward; a closed or gone one only the video it showed";
        EXPECT_EQ(network.state().rewardedHandlers, then == Then::SceneLoadedAgain ? 1u : 0u);
        EXPECT_EQ(game->errors, Strings{});
    }
}

} // namespace
