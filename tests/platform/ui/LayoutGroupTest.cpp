// Layout groups set their active children's rectangles in a row, a column or a grid, and may fit
// their own size to them; a scroll view shows a part of a larger content and clips the rest.
#include "support/RectExpectations.h"
#include "support/TestScenes.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::LayoutGroup;
using engine::Rect;

using testing_support::expectRect;

// The object must have a RectTransform, as the pointer is used unchecked. Tests that change the
// scene step the game before calling this, since rectangles follow at the next layout.
Rect rectOf(GameObject& object) { return object.getComponent<engine::RectTransform>()->rect(); }

// A 600x400 panel at the canvas's top-left corner holding a group and three 100x50 children,
// the second of them inactive unless asked.
struct Grouped {
    // The scene builder has to run inside game.step(). The null initialisers of panel and group
    // come after game is constructed and would wipe pointers set any earlier, and configure is
    // held by reference, so it must be used before this constructor returns.
    explicit Grouped(std::function<void(LayoutGroup&)> configure, bool secondActive = false)
        : game(testing_support::scenesOf({[&](Engine& e) {
              GameObject& canvas = e.createObject("Canvas");
              engine::addCanvas(canvas);
              panel = &e.createObject("Panel", &canvas);
              // With the pivot at the top-left, a group that fits its content grows or shrinks to
              // the right and downwards while its corner stays at 0,0.
              engine::placeAt(*panel, {0, 0}, {0, 0}, {600, 400}).pivot = {0, 0};
              group = &panel->addComponent<LayoutGroup>();
              configure(*group);
              // The centre anchors and the 999,999 position are values the group has to overwrite.
              // Only the 100x50 size counts, and a grid replaces that with its cell size.
              for (const char* name : {"A", "B", "C"})
                  engine::placeAt(e.createObject(name, panel), {0.5f, 0.5f}, {999, 999}, {100, 50});
              // While B is inactive it takes no slot and no spacing, so C is expected in the
              // second place.
              panel->findChild("B")->setActive(secondActive);
          }})) {
        game.step();
    }
    Rect at(const char* name) { return rectOf(*panel->findChild(name)); }
    Engine game;
    GameObject* panel = nullptr;
    LayoutGroup* group = nullptr;
};

TEST(LayoutGroup, ARowAColumnAndAGridPlaceTheActiveChildrenInsideThePaddingWithSpacing) {
    struct Case {
        const char* what;
        LayoutGroup::Arrangement arrangement;
        bool stretchAcross;
        // Expected rectangles of A and C. The padding leaves 10..570 x 20..360, so C starts at 10
        // + 100 + 5 = 115 in a row, at 20 + 50 + 7 = 77 in a column and at 10 + 120 + 5 = 135 in
        // the grid.
        Rect a, c;
    };
    // padding left 10, top 20, right 30, bottom 40; spacing 5 across, 7 down; grid cells 120x80, 2 columns
    const Case cases[] = {
        {"row, stretched down", LayoutGroup::Arrangement::Row, true, {10, 20, 110, 360}, {115, 20, 215, 360}},
        {"row, own height", LayoutGroup::Arrangement::Row, false, {10, 20, 110, 70}, {115, 20, 215, 70}},
        {"column, stretched across", LayoutGroup::Arrangement::Column, true, {10, 20, 570, 70}, {10, 77, 570, 127}},
        {"column, own width", LayoutGroup::Arrangement::Column, false, {10, 20, 110, 70}, {10, 77, 110, 127}},
        {"grid", LayoutGroup::Arrangement::Grid, true, {10, 20, 130, 100}, {135, 20, 255, 100}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Grouped grouped([&](LayoutGroup& group) {
            group.arrangement = each.arrangement;
            group.stretchAcross = each.stretchAcross;
            group.padding = {10, 20, 30, 40};
            group.spacing = {5, 7};
            group.cellSize = {120, 80};
            group.columns = 2;
        });
        expectRect(grouped.at("A"), each.a);
        expectRect(grouped.at("C"), each.c);
    }
}

TEST(LayoutGroup, ACentredRowStandsInTheMiddleUntilItIsWiderThanThePaddedRectangle) {
    for (float spacing : {5.0f, 400.0f}) { // the row 205 wide in 560; 500 wide past it
        SCOPED_TRACE(spacing);
        Grouped grouped([&](LayoutGroup& group) {
            group.centreRow = true;
            group.padding = {10, 20, 30, 40};
            group.spacing = {spacing, 0};
        });
        // With spacing 5 the row starts at 10 + 355 / 2 = 187.5. With spacing 400 it is 100 + 400
        // + 100 = 600 wide, more than the 560 available, so it starts at the left padding and C
        // ends at 610, past the panel's edge, instead of A being pushed out on the left.
        float left = spacing < 100.0f ? 10.0f + (560.0f - 205.0f) * 0.5f : 10.0f;
        expectRect(grouped.at("A"), {left, 20, left + 100, 360});
        expectRect(grouped.at("C"), {left + 100 + spacing, 20, left + 200 + spacing, 360});
    }
}

TEST(LayoutGroup, AChildSwitchedOnTakesItsPlaceInTheLineAtTheNextLayout) {
    Grouped grouped([](LayoutGroup& group) {
        group.arrangement = LayoutGroup::Arrangement::Grid;
        group.cellSize = {200, 100};
        group.columns = 0; // as many as 600 pixels hold: 3
    });
    expectRect(grouped.at("C"), {200, 0, 400, 100});
    grouped.panel->findChild("B")->setActive(true);
    // B gets its cell only when a layout runs, so the step has to come before the rectangles are
    // read.
    grouped.game.step();
    expectRect(grouped.at("B"), {200, 0, 400, 100});
    expectRect(grouped.at("C"), {400, 0, 600, 100});
}

TEST(LayoutGroup, AFittingGroupTakesTheSizeOfItsChildren) {
    Grouped row([](LayoutGroup& group) {
        group.arrangement = LayoutGroup::Arrangement::Row;
        group.padding = {10, 0, 10, 0};
        group.spacing = {20, 0};
        group.fitContent = true;
    }, true);
    // The width becomes 360, but the height stays 400 although the children are made 50 high: a
    // row fits itself only along its own direction.
    expectRect(rectOf(*row.panel), {0, 0, 10 + 3 * 100 + 2 * 20 + 10, 400});
    Grouped grid([](LayoutGroup& group) {
        group.arrangement = LayoutGroup::Arrangement::Grid;
        group.cellSize = {250, 100};
        group.spacing = {0, 10};
        group.fitContent = true; // two columns in 600 pixels: two rows for three children
    }, true);
    // The height is 100 + 10 + 100 = 210. The width stays 600, though two columns fill only 500,
    // because the column count is derived from it.
    expectRect(rectOf(*grid.panel), {0, 0, 600, 210});
}

// A 400x300 viewport at (100,100) over a fitting column of ten 400x100 rows: 1000 pixels tall.
struct Scrolled {
    // As in Grouped, scroll and content are set by the builder during game.step(), after their
    // null initialisers have run.
    Scrolled()
        : game(testing_support::scenesOf({[&](Engine& e) {
              GameObject& canvas = e.createObject("Canvas");
              engine::addCanvas(canvas);
              GameObject& viewport = e.createObject("Viewport", &canvas);
              engine::placeAt(viewport, {0, 0}, {100, 100}, {400, 300}).pivot = {0, 0};
              scroll = &viewport.addComponent<engine::ScrollView>();
              content = &e.createObject("Content", &viewport);
              // The anchors span the viewport's full width at its top edge, and the height comes
              // from the fitting column.
              engine::placeRect(*content, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0});
              auto& column = content->addComponent<LayoutGroup>();
              column.arrangement = LayoutGroup::Arrangement::Column;
              column.fitContent = true;
              for (int i = 0; i < 10; ++i)
                  engine::placeAt(e.createObject("Row" + std::to_string(i), content), {}, {}, {400, 100});
              scroll->content = content;
              scroll->horizontal = false;
          }})) {
        game.step();
    }
    // Rows are found by creation order, so i must be 0 to 9.
    GameObject& row(int i) { return *content->child(std::size_t(i)); }
    Engine game;
    engine::ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST(ScrollView, ShowsThePartOfItsContentUnderTheViewportAndClipsTheRest) {
    Scrolled view;
    auto& layout = engine::uiLayout(view.game);
    expectRect(rectOf(*view.content), {100, 100, 500, 1100});
    // 1000 pixels of content less the 300 of the viewport leave 700 to scroll.
    EXPECT_EQ(view.scroll->maxOffset(), glm::vec2(0, 700));
    EXPECT_TRUE(layout.isShown(view.row(2)));  // 300..400 within 100..400: its top part
    // Row 3 begins exactly where the viewport ends, at 400; sharing an edge does not count as
    // shown.
    EXPECT_FALSE(layout.isShown(view.row(3))); // 400..500: below the viewport, though on the screen
    expectRect(view.row(2).getComponent<engine::RectTransform>()->visibleRect(), {100, 300, 500, 400});
}

TEST(ScrollView, ADragMovesTheContentWithTheFingerAndStopsAtItsEnds) {
    Scrolled view;
    auto& layout = engine::uiLayout(view.game);
    view.scroll->dragBy({50, -250}); // up by 250: rows 2 to 5 in view; across is not allowed
    view.game.step();
    // The offset runs opposite to the finger: a drag of -250 gives +250, and row 0 moves from 100
    // to -150.
    EXPECT_EQ(view.scroll->offset, glm::vec2(0, 250));
    expectRect(rectOf(view.row(0)), {100, -150, 500, -50});
    EXPECT_FALSE(layout.isShown(view.row(1)));
    EXPECT_TRUE(layout.isShown(view.row(5)));
    view.scroll->dragBy({0, -5000});
    view.game.step();
    EXPECT_EQ(view.scroll->offset.y, 700.0f);
    EXPECT_TRUE(layout.isShown(view.row(9)));
    view.scroll->dragBy({0, 9000});
    // Read without a step, because dragBy itself keeps the offset within 0 and maxOffset.
    EXPECT_EQ(view.scroll->offset.y, 0.0f);
}

TEST(ScrollView, ALetGoGlidesOnSlowingDownUntilItStops) {
    Scrolled view;
    view.scroll->release({0, -600}); // a flick upwards at 600 pixels a second
    view.game.step();
    const float first = view.scroll->offset.y;
    EXPECT_NEAR(first, 10.0f, 0.01f); // one 60th of a second at 600 pixels a second
    view.game.stepFrames(30);
    const float later = view.scroll->offset.y;
    EXPECT_GT(later, first);
    // The 31 frames are the first step and the 30 after it. At full speed they would cover 310
    // pixels, well short of the 700 limit, so it is the slowing down that is tested and not the
    // end of the content.
    EXPECT_LT(later, 600.0f * 31 / 60.0f); // slower than the flick
    view.game.stepFrames(600);
    // The velocity must reach exactly zero and not merely become small, or the offset would keep
    // creeping in the ten frames below.
    EXPECT_EQ(view.scroll->velocity(), glm::vec2(0, 0));
    const float stopped = view.scroll->offset.y;
    view.game.stepFrames(10);
    EXPECT_EQ(view.scroll->offset.y, stopped);
}

} // namespace
