// A screen given a new size (the window resized) lays the widgets out for it, and touches find them
// where they are now drawn.
#include "support/TestScenes.h"

#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Placement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::GameObject;

TEST(ScreenResize, TheLayoutAndTheTouchesFollowTheNewSize) {
    Engine game(testing_support::scenesOf({[](Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        GameObject& corner = e.createObject("Corner", &canvas); // anchored to the bottom-right corner
        engine::placeAt(corner, {1, 1}, {0, 0}, {100, 100}).pivot = {1, 1};
        corner.addComponent<engine::Button>();
    }}));
    game.step();
    GameObject& corner = *game.activeScene().findRoot("Canvas")->findChild("Corner");
    engine::EventSystem& events = engine::eventSystem(game);
    // On a 1920x1080 screen the button covers 1820..1920 x 980..1080, so this point lies inside
    // it.
    ASSERT_EQ(events.hitAt({1900, 1060}).target, &corner);

    game.setScreen(game.screen().resizedTo(1000, 500));
    // Lays out directly instead of stepping a frame, so the rectangle read next belongs to the new
    // size.
    engine::uiLayout(game).layout();
    const engine::Rect rect = corner.getComponent<engine::RectTransform>()->rect();
    // The button's scaled size is left open; its right edge only has to fall within the last 100
    // of the 1000 pixels.
    EXPECT_GT(rect.x1, 900.0f);
    EXPECT_LE(rect.x1, 1000.0f);
    EXPECT_LE(rect.y1, 500.0f);
    // Measured from the new corner, so the point holds at any scale that leaves the button more
    // than 5 pixels a side.
    EXPECT_EQ(events.hitAt({rect.x1 - 5, rect.y1 - 5}).target, &corner);
    EXPECT_EQ(events.hitAt({1900, 1060}).target, nullptr);
}

TEST(ScreenResize, ANewSizeKeepsEachSideWithinTheScreenLimits) {
    engine::Screen screen;
    // Set beforehand so the check below can tell whether resizedTo carries it over; only its
    // presence is tested.
    screen.safeArea = engine::Rect{0, 0, 1800, 1080};
    struct Case {
        int width, height, wantWidth, wantHeight;
    };
    // Each side is limited separately to 1..16384, so 100000x20000 becomes a square instead of
    // keeping its proportions.
    for (Case each : {Case{800, 600, 800, 600}, Case{0, -5, 1, 1}, Case{100000, 20000, 16384, 16384}}) {
        engine::Screen resized = screen.resizedTo(each.width, each.height);
        EXPECT_EQ(resized.width, each.wantWidth);
        EXPECT_EQ(resized.height, each.wantHeight);
        EXPECT_TRUE(resized.safeArea.has_value()) << "the device's safe area is kept";
    }
}

} // namespace
