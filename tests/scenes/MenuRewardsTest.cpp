// The menu's rewards as authored: the pack buttons reach the shared Vorrel, also after the menu
// is loaded again (one Vorrel stays), and the video panel's fields point at its own objects.
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"
#include "support/SceneHelpers.h"
#include "support/TestScenes.h"

#include "ads/MoneyInGame.h"
#include "ads/OnenableInventory.h"
#include "ads/RewardedVideo.h"
#include "ads/Vorrel.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::GameObject;

namespace {

using testing_support::menuOfBuiltInContent;


// The order of the members matters: the device and the error list are built before the engine,
// whose sink writes to that list, and are destroyed after it.
class MenuRewards : public ::testing::Test {
protected:
    // The emulated SDK answers each "showVideo" with reports 1 and 3 without delay, so no test has
    // to send them itself.
    MenuRewards() {
        device.sdk->setReportPlan("showVideo",
                                  {.manual = false, .codes = {1, 3}, .spacing = std::chrono::milliseconds(0)});
        engine::AdNetwork::current().bindEngine(&game);
    }
    // Runs before the members are destroyed, so the ad network, which outlives the test, never
    // points at a dead engine.
    ~MenuRewards() override { engine::AdNetwork::current().bindEngine(nullptr); }

    GameObject& canvas() { return *game.activeScene().findRoot("Canvas"); }
    // The SDK's reports arrive outside the frame loop, so this waits until the SDK is idle and
    // then steps frames for the engine to handle them. A failed ASSERT leaves only this helper;
    // the test itself goes on.
    void press(const char* pack) {
        canvas().findChild("CoinPanel")->findChild(pack)->getComponent<engine::Button>()->click();
        ASSERT_TRUE(device.sdk->waitUntilIdle(std::chrono::seconds(5)));
        game.stepFrames(10);
    }
    // Counts in the kept scene too, where the shared one stays across a reload.
    std::size_t vorrels() {
        std::size_t count = 0;
        for (auto* scene : {&game.activeScene(), &game.keptScene()})
            for (auto& root : scene->roots()) count += root->getComponentsInChildren<Kelp::Vorrel>(true).size();
        return count;
    }

    nativetest::OnEmulatedDevice device;
    std::vector<std::string> errors;
    Engine game{testing_support::scenesOf({menuOfBuiltInContent}), collectingErrors()};

private:
    engine::EngineOptions collectingErrors() {
        engine::EngineOptions made;
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
};

TEST_F(MenuRewards, ThePackButtonsReachTheSharedVorrelAlsoInAReloadedMenu) {
    game.step();
    canvas().findChild("OpenCoinPanel")->getComponent<engine::Button>()->click();
    auto& panel = *canvas().findChild("CoinPanel")->getComponent<Kelp::MoneyInGame>();
    EXPECT_EQ(panel.Gold100000->text, "看视频得奖励");
    press("gold1000");
    EXPECT_EQ(game.settings().getInt("COINS"), 1000);

    // Kept only to compare addresses after the reload.
    Kelp::Vorrel* kept = Kelp::Vorrel::instance.get();
    game.reloadScene();
    // One frame to swap the scene and one for the new menu to start and give up its own Vorrel.
    game.stepFrames(2);
    EXPECT_EQ(vorrels(), 1u);
    EXPECT_EQ(Kelp::Vorrel::instance.get(), kept);
    // Looks the button up again, because the reload destroyed the old canvas and with it the
    // object behind panel. The coins live in the settings, so 5000 is added to the earlier 1000.
    canvas().findChild("OpenCoinPanel")->getComponent<engine::Button>()->click();
    press("gold5000");
    EXPECT_EQ(game.settings().getInt("COINS"), 6000);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuRewards, TheVideoPanelsFieldsNameItsOwnObjects) {
    game.step();
    auto& video = *canvas().findChild("Reward")->getComponent<Kelp::RewardedVideo>();
    EXPECT_EQ(video.RewardObject.get(), canvas().findChild("Reward")->findChild("RewardObject"));
    EXPECT_EQ(video.GainGoldPanel.get(), canvas().findChild("GainGoldPanel"));
    EXPECT_EQ(canvas().findChild("Inventory")->getComponent<Kelp::OnenableInventory>()->Reward.get(), &video);
    // Exactly one load after the first frame, for the ID this panel holds.
    EXPECT_EQ(engine::AdNetwork::current().state().loads, std::vector<std::string>{video.RewardID});
}

} // namespace
