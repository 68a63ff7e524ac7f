// Every widget gets its rectangle from its anchors, pivot, offset and size, scaled by its canvas to
// the engine's screen, at the end of each frame; what a frame changes shows after it.
#include "support/RectExpectations.h"
#include "support/TestScenes.h"

#include "platform/ui/Placement.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Rect;

// Builds an engine on a screen of the given size, with the one scene made by the callback, and
// runs a single frame before handing it back. Rectangles are worked out at a frame's end, so
// without that step a test would read empty ones.
std::unique_ptr<Engine> engineWithScreen(int width, int height, std::function<void(Engine&)> build) {
    engine::EngineOptions options;
    options.screen.width = width;
    options.screen.height = height;
    auto game = std::make_unique<Engine>(testing_support::scenesOf({std::move(build)}), std::move(options));
    game->step();
    return game;
}

using testing_support::expectRect;

// The blend is a geometric mean of the two ratios to 1920x1080, not an average. At 2400x1080 the
// width ratio is 1.25 and the height ratio 1, so a match of 0.5 gives sqrt(1.25), about 1.118,
// where an average would give 1.125.
TEST(CanvasScale, MatchesWidthOrHeightOrABlendOfTheTwo) {
    struct Case {
        int width, height;
        float match, scale;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},           {3840, 2160, 0.5f, 2.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},     {2400, 1080, 0.0f, 1.25f},
        {2400, 1080, 1.0f, 1.0f},           {2400, 1080, 0.5f, std::sqrt(1.25f)},
        {1024, 768, 0.5f, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)},
    };
    for (const Case& each : cases) {
        // scaleFor needs only the canvas's own settings and a size, so this canvas belongs to no
        // object and no frame is run.
        engine::Canvas canvas;
        canvas.matchWidthOrHeight = each.match;
        EXPECT_NEAR(canvas.scaleFor(each.width, each.height), each.scale, 1e-4f)
            << each.width << "x" << each.height << " match " << each.match;
    }
}

// The size is added to the span between the anchors, and the pivot is the point of the widget that
// the position moves. With margins, 1920 - 60 leaves a width of 1860 starting at 30, hence
// 30..1890. For the top right case the pivot stands at (1900, 20), so a width of 300 reaches back
// to 1600.
TEST(WidgetLayout, PlacesEachWidgetByAnchorsPivotOffsetAndSizeScaledToTheScreen) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        // Screen pixels with y counted down from the top. At 1280x720 the scale is 2/3, so offsets
        // and sizes are divided by 1.5 while the anchors follow the real screen edges.
        Rect at1920, at1280;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 1060, 590},
         {1280 / 2.0f - 200 / 3.0f, 360 - 100 / 3.0f, 640 + 200 / 3.0f, 360 + 100 / 3.0f}},
        {"top right, 20 in", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 60}, {1600, 20, 1900, 80},
         {1280 - 320 / 1.5f, 20 / 1.5f, 1280 - 20 / 1.5f, 80 / 1.5f}},
        {"bottom left, moved down is off the edge", {0, 1}, {0, 1}, {0, 1}, {10, 30}, {100, 100},
         {10, 1010, 110, 1110}, {10 / 1.5f, 720 - 70 / 1.5f, 110 / 1.5f, 720 + 30 / 1.5f}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {30, 15}, {-60, -45}, {30, 15, 1890, 1050},
         {20, 10, 1260, 700}},
        {"a bar across the bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}, {0, 990, 1920, 1080},
         {0, 660, 1280, 720}},
    };
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        // The build callback captures this pointer by value; it points into the cases array, which
        // outlives every engine made in the loop.
        const Case* each = nullptr;
        for (const Case& c : cases) {
            each = &c;
            auto game = engineWithScreen(width, height, [each](Engine& e) {
                GameObject& canvas = e.createObject("Canvas");
                engine::addCanvas(canvas);
                engine::placeRect(e.createObject("Widget", &canvas), each->anchorMin, each->anchorMax, each->pivot,
                                  each->position, each->size);
            });
            auto* widget = game->activeScene().findRoot("Canvas")->findChild("Widget");
            SCOPED_TRACE(std::string(each->what) + " at " + std::to_string(width));
            expectRect(widget->getComponent<engine::RectTransform>()->rect(), width == 1920 ? each->at1920 : each->at1280);
        }
    }
}

TEST(WidgetLayout, AChildIsPlacedWithinItsParentsRectangleEvenThroughObjectsWithoutOne) {
    auto game = engineWithScreen(1920, 1080, [](Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        GameObject& panel = e.createObject("Panel", &canvas);
        engine::placeAt(panel, {0, 0}, {100, 200}, {400, 300}); // 100..500 x 200..500
        GameObject& plain = e.createObject("Model", &panel);    // no rectangle of its own
        // The margins run left, top, right, bottom and count from Panel, the nearest ancestor with
        // a rectangle: 100 + 10, 200 + 20, 500 - 30 and 500 - 40.
        engine::fillParent(e.createObject("Inner", &plain), 10, 20, 30, 40);
    });
    auto* inner = game->activeScene().findRoot("Canvas")->findChild("Panel")->findChild("Model")->findChild("Inner");
    expectRect(inner->getComponent<engine::RectTransform>()->rect(), {110, 220, 470, 460});
}

TEST(WidgetLayout, ChildrenOfTheCanvasKeepToTheSafeAreaUnlessTheyReachUnderIt) {
    engine::EngineOptions options;
    // Left, top, right and bottom edges in screen pixels, not margins: 80 is kept free at each
    // side and 40 at the bottom.
    options.screen.safeArea = Rect{80, 0, 1840, 1040};
    Engine game(testing_support::scenesOf({[](Engine& e) {
                    GameObject& canvas = e.createObject("Canvas");
                    engine::addCanvas(canvas);
                    engine::fillParent(e.createObject("Bar", &canvas));
                    engine::fillParent(e.createObject("Background", &canvas)).ignoresSafeArea = true;
                }}),
                std::move(options));
    game.step();
    GameObject* canvas = game.activeScene().findRoot("Canvas");
    expectRect(canvas->findChild("Bar")->getComponent<engine::RectTransform>()->rect(), {80, 0, 1840, 1040});
    expectRect(canvas->findChild("Background")->getComponent<engine::RectTransform>()->rect(), {0, 0, 1920, 1080});
}

TEST(WidgetLayout, WhatAFrameChangesIsLaidOutAtItsEnd) {
    auto game = engineWithScreen(1920, 1080, [](Engine& e) { engine::addCanvas(e.createObject("Canvas")); });
    GameObject* canvas = game->activeScene().findRoot("Canvas");
    // Made between frames, after the helper's step, so its rectangle stays empty until the next
    // one.
    auto& made = engine::placeAt(game->createObject("Made", canvas), {0, 0}, {0, 0}, {50, 50});
    EXPECT_TRUE(made.rect().empty()); // not laid out yet
    game->step();
    expectRect(made.rect(), {0, 0, 50, 50});
    made.anchoredPosition = {100, 10};
    game->step();
    expectRect(made.rect(), {100, 10, 150, 60});
    // Twice the reference size in both directions gives a scale of 2, which applies to offset and
    // size alike: 100 becomes 200, and the 50 wide square becomes 100 wide.
    game->setScreen({3840, 2160, {}});
    game->step();
    expectRect(made.rect(), {200, 20, 300, 120});
}

// Two separate reasons keep a widget from being shown: its object is inactive, or its rectangle
// lies wholly outside the screen.
TEST(WidgetLayout, AnInactiveWidgetIsLaidOutButNotShown) {
    auto game = engineWithScreen(1920, 1080, [](Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        GameObject& panel = e.createObject("Panel", &canvas);
        // placeAt sets the pivot to match the anchor, so this panel is centred on (960, 540) and
        // spans 910..1010 by 490..590.
        engine::placeAt(panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
        panel.setActive(false);
        // The pivot is put back to the top-left corner so that the widget spans 1930..2030, past
        // the right edge. With the pivot at the anchor it would span 1830..1930 and still be
        // partly on the screen.
        engine::placeAt(e.createObject("Offscreen", &canvas), {1, 0}, {10, 0}, {100, 100}).pivot = {0, 0};
        engine::placeAt(e.createObject("Shown", &canvas), {1, 1}, {}, {100, 100});
    });
    GameObject* canvas = game->activeScene().findRoot("Canvas");
    auto& layout = engine::uiLayout(*game);
    expectRect(canvas->findChild("Panel")->getComponent<engine::RectTransform>()->rect(), {910, 490, 1010, 590});
    EXPECT_FALSE(layout.isShown(*canvas->findChild("Panel")));
    EXPECT_FALSE(layout.isShown(*canvas->findChild("Offscreen")));
    EXPECT_TRUE(layout.isShown(*canvas->findChild("Shown")));
}

} // namespace
