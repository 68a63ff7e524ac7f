// A finger on the screen reaches the topmost widget under it that takes touches; a blocking panel
// keeps it from what lies behind; a drag scrolls instead of pressing.
#include "support/TestScenes.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::Engine;
using engine::GameObject;

// Buttons that note their clicks by name.
struct Screen {
    Screen() : game(testing_support::scenesOf({[this](Engine& e) { build(e); }})) { game.step(); }

    GameObject& button(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        GameObject& made = game.createObject(name, &parent);
        engine::placeAt(made, {0, 0}, at, size).pivot = {0, 0};
        made.addComponent<engine::Button>().onClick.add(made.addComponent<engine::Text>(),
                                                         [this, name] { ++clicks[name]; });
        return made;
    }

    // Back 0..800 x 0..600 with Front over its middle (400..600 x 200..400); a Dialog (inactive)
    // covers the screen with its Ok button at 100..300 x 700..800; a second canvas, made first but
    // sorted above, has Top at 1700..1900 x 0..100.
    void build(Engine& e) {
        GameObject& over = e.createObject("Over");
        engine::addCanvas(over, 5);
        button(over, "Top", {1700, 0}, {200, 100});
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        button(canvas, "Back", {0, 0}, {800, 600});
        button(canvas, "Front", {400, 200}, {200, 200});
        button(canvas, "Under", {1700, 0}, {200, 100});
        GameObject& dialog = e.createObject("Dialog", &canvas);
        engine::fillParent(dialog).blocksTouches = true;
        button(dialog, "Ok", {100, 700}, {200, 100});
        dialog.setActive(false);
    }

    GameObject& at(const std::string& path) {
        GameObject* found = game.activeScene().findRoot("Canvas");
        std::size_t from = 0;
        while (from < path.size()) {
            std::size_t to = path.find('/', from);
            if (to == std::string::npos) to = path.size();
            found = found->findChild(path.substr(from, to - from));
            from = to + 1;
        }
        return *found;
    }

    std::string tap(glm::vec2 point) {
        engine::EventSystem& events = engine::eventSystem(game);
        events.press(point);
        GameObject* clicked = events.release(point);
        return clicked ? clicked->name() : "";
    }

    Engine game;
    std::map<std::string, int> clicks;
};

TEST(EventSystem, ATapGoesToTheTopmostWidgetUnderItThatTakesTouches) {
    Screen screen;
    struct Case {
        glm::vec2 point;
        const char* clicked;
    };
    const Case cases[] = {
        {{500, 300}, "Front"},  // later sibling over the earlier one
        {{100, 100}, "Back"},   // only the back one there
        {{799, 599}, "Back"},   // its last pixel
        {{800, 300}, ""},       // just past its right edge
        {{1000, 900}, ""},      // nothing there
        {{1800, 50}, "Top"},    // the canvas of the higher sort order, though made first
    };
    for (const Case& each : cases) EXPECT_EQ(screen.tap(each.point), each.clicked) << each.point.x << "," << each.point.y;
    EXPECT_EQ(screen.clicks["Under"], 0);
}

TEST(EventSystem, AWidgetThatCannotBeUsedLetsTheTouchThroughToWhatLiesBehind) {
    Screen screen;
    screen.at("Front").getComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(screen.tap({500, 300}), "Back");
    screen.at("Front").getComponent<engine::Button>()->interactable = true;
    screen.at("Front").setActive(false);
    EXPECT_EQ(screen.tap({500, 300}), "Back");
    screen.game.activeScene().findRoot("Over")->setActive(false);
    EXPECT_EQ(screen.tap({1800, 50}), "Under");
}

TEST(EventSystem, ABlockingPanelTakesEveryTouchThatLandsOnItButLetsItsOwnWidgetsBeUsed) {
    Screen screen;
    screen.at("Dialog").setActive(true);
    engine::EventSystem& events = engine::eventSystem(screen.game);
    engine::EventSystem::Hit hit = events.press({500, 300});
    EXPECT_EQ(hit.target, nullptr);
    ASSERT_NE(hit.blocker, nullptr);
    EXPECT_EQ(hit.blocker->name(), "Dialog");
    EXPECT_TRUE(events.pressTaken()); // the game's own touch handling does not get it either
    EXPECT_EQ(events.release({500, 300}), nullptr);
    EXPECT_EQ(screen.tap({200, 750}), "Ok");
    EXPECT_EQ(screen.tap({1800, 50}), "Top"); // a canvas sorted above the dialog's is not behind it
    EXPECT_EQ(screen.clicks["Back"] + screen.clicks["Front"], 0);
}

// What no touch can reach is covered: a blocking panel drawn over all of what shows of it. A panel
// over part of a widget leaves the rest to a finger.
TEST(EventSystem, AWidgetIsCoveredOnlyWhereABlockingPanelHidesAllOfIt) {
    Screen screen;
    engine::EventSystem& events = engine::eventSystem(screen.game);
    auto coverOf = [&](const std::string& path) {
        GameObject* cover = events.coverOf(screen.at(path));
        return cover ? cover->name() : "";
    };
    GameObject& cap = screen.game.createObject("Cap", screen.game.activeScene().findRoot("Canvas"));
    engine::RectTransform& capRect = engine::placeAt(cap, {0, 0}, {390, 190}, {220, 220}); // Front, part of Back
    capRect.pivot = {0, 0};
    capRect.blocksTouches = true;
    EXPECT_EQ(coverOf("Front"), "Cap");
    EXPECT_EQ(coverOf("Back"), "") << "a finger reaches it around the cap";
    EXPECT_EQ(coverOf("Under"), "");
    screen.at("Dialog").setActive(true);
    EXPECT_EQ(coverOf("Under"), "Dialog");
    EXPECT_EQ(coverOf("Back"), "Dialog");
    EXPECT_EQ(coverOf("Dialog/Ok"), "") << "a panel's own widgets are drawn over it";
    EXPECT_EQ(events.coverOf(*screen.game.activeScene().findRoot("Over")->findChild("Top")), nullptr)
        << "its canvas is sorted above the dialog's";
}

TEST(EventSystem, APressIsAClickOnlyWhenItLetsGoOnTheSameShownWidget) {
    Screen screen;
    engine::EventSystem& events = engine::eventSystem(screen.game);
    events.press({500, 300});
    EXPECT_EQ(events.release({100, 100}), nullptr) << "let go on another widget";
    events.press({500, 300});
    events.move({505, 304}); // within the few pixels a finger wobbles
    EXPECT_EQ(events.release({505, 304})->name(), "Front");
    events.press({500, 300});
    screen.at("Front").setActive(false); // hidden under the finger
    EXPECT_EQ(events.release({500, 300}), nullptr);
    EXPECT_EQ(screen.clicks["Front"], 1);
    EXPECT_EQ(screen.clicks["Back"], 0);
}

TEST(EventSystem, TogglesFlipAndSlidersFollowTheFinger) {
    Engine game(testing_support::scenesOf({[](Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        GameObject& toggle = e.createObject("Toggle", &canvas);
        engine::placeAt(toggle, {0, 0}, {0, 0}, {100, 100}).pivot = {0, 0};
        toggle.addComponent<engine::Toggle>();
        GameObject& slider = e.createObject("Slider", &canvas);
        engine::placeAt(slider, {0, 0}, {200, 0}, {400, 50}).pivot = {0, 0};
        slider.addComponent<engine::Slider>().setRange(0, 10);
    }}));
    game.step();
    GameObject* canvas = game.activeScene().findRoot("Canvas");
    auto* toggle = canvas->findChild("Toggle")->getComponent<engine::Toggle>();
    auto* slider = canvas->findChild("Slider")->getComponent<engine::Slider>();
    engine::EventSystem& events = engine::eventSystem(game);
    events.press({50, 50});
    events.release({50, 50});
    EXPECT_TRUE(toggle->isOn());
    events.press({300, 25}); // a quarter of the way
    events.release({300, 25});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    events.press({300, 25});
    events.move({500, 40}); // a drag along it, not a scroll
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    events.release({900, 40}); // past its end
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST(EventSystem, ADragPastAFewPixelsScrollsTheScrollViewUnderItAndCancelsThePress) {
    int clicks = 0;
    engine::ScrollView* scroll = nullptr;
    Engine game(testing_support::scenesOf({[&](Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        GameObject& viewport = e.createObject("Viewport", &canvas);
        engine::placeAt(viewport, {0, 0}, {0, 0}, {1000, 300}).pivot = {0, 0};
        scroll = &viewport.addComponent<engine::ScrollView>();
        GameObject& content = e.createObject("Content", &viewport);
        engine::placeRect(content, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0});
        auto& row = content.addComponent<engine::LayoutGroup>();
        row.fitContent = true;
        scroll->content = &content;
        scroll->vertical = false;
        for (int i = 0; i < 5; ++i) {
            GameObject& card = e.createObject("Card" + std::to_string(i), &content);
            engine::placeAt(card, {}, {}, {400, 300});
            card.addComponent<engine::Button>().onClick.add(card.addComponent<engine::Text>(), [&] { ++clicks; });
        }
    }}));
    game.step();
    engine::EventSystem& events = engine::eventSystem(game);
    events.press({500, 150});
    events.move({490, 150});
    EXPECT_FALSE(events.dragging()); // not past the threshold yet
    events.move({300, 150});
    EXPECT_TRUE(events.dragging());
    EXPECT_EQ(events.release({100, 150}), nullptr);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroll->offset, glm::vec2(400, 0)); // the content followed the finger 400 pixels left
    game.step();
    events.press({100, 150}); // now over the second card's right half
    EXPECT_EQ(events.release({100, 150})->name(), "Card1");
    EXPECT_EQ(clicks, 1);
}

} // namespace
