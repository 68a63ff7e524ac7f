// Each widget draws itself into the frame's screen list at its laid-out rectangle, with the record of
// what it shows; a panel that takes every touch blocks the controls under it in the records.
#include "support/TestScenes.h"

#include "platform/render/ScreenDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Placement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetLayer.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// A 1920x1080 canvas (one reference pixel a pixel) holding a button with a label child, a field and
// two images: one its owner draws elsewhere, one showing a kept picture.
struct Screen {
    Screen()
        : game(testing_support::scenesOf({[this](Engine& e) {
              GameObject& canvas = e.createObject("Canvas");
              engine::addCanvas(canvas);
              button = &e.createObject("Play", &canvas);
              engine::placeAt(*button, {0, 0}, {0, 0}, {400, 100}).pivot = {0, 0};
              button->addComponent<engine::Button>();
              e.createObject("Label", button).addComponent<engine::Text>().text = "Go";
              field = &e.createObject("Name", &canvas);
              engine::placeAt(*field, {0, 0}, {0, 200}, {400, 80}).pivot = {0, 0};
              field->addComponent<engine::InputField>().setText("Ann");
              GameObject& tint = e.createObject("Tint", &canvas);
              engine::placeAt(tint, {0, 0}, {500, 0}, {100, 100}).pivot = {0, 0};
              tint.addComponent<engine::Image>().drawnByOwner = true;
              GameObject& card = e.createObject("Card", &canvas);
              engine::placeAt(card, {0, 0}, {700, 0}, {200, 300}).pivot = {0, 0};
              card.addComponent<engine::Image>().sprite = "rifle";
          }})) {
        game.step();
    }
    engine::ScreenDrawList draw() {
        engine::ScreenDrawList list;
        list.begin(1920, 1080, [](const GameObject& object) { return object.name(); });
        engine::WidgetLayer::draw(game, list);
        return list;
    }
    Engine game;
    GameObject* button = nullptr;
    GameObject* field = nullptr;
};

template <class Shape>
std::vector<Shape> shapes(const engine::ScreenDrawList& list) {
    std::vector<Shape> found;
    for (const auto& item : list.items())
        if (auto* shape = std::get_if<Shape>(&item.shape)) found.push_back(*shape);
    return found;
}

const engine::DrawnItem& record(const engine::ScreenDrawList& list, const std::string& path) {
    for (const auto& item : list.drawn().items())
        if (item.path == path) return item;
    throw std::runtime_error("no record of " + path);
}

TEST(WidgetLayer, EachWidgetDrawsItselfAndTellsWhatItShows) {
    Screen screen;
    engine::eventSystem(screen.game).select(screen.field);
    engine::ScreenDrawList list = screen.draw();

    auto texts = shapes<engine::ScreenText>(list);
    ASSERT_EQ(texts.size(), 2u); // the button's label and the field's text; no object name
    EXPECT_EQ(texts[0].text, "Go");
    EXPECT_GT(texts[0].at.x, 0.0f); // centred inside the button
    EXPECT_LT(texts[0].at.x + list.measureText("Go", texts[0].pixels).x, 400.0f);
    EXPECT_EQ(texts[1].text, "Ann");

    auto lines = shapes<engine::ScreenLine>(list); // the focused field's caret, after its text
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(lines[0].from.x, texts[1].at.x + list.measureText("Ann", texts[1].pixels).x);
    EXPECT_LE(lines[0].from.x, 400.0f);

    auto pictures = shapes<engine::ScreenPicture>(list);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].picture, "rifle");
    EXPECT_EQ(pictures[0].rect, (engine::Rect{700, 0, 900, 300}));
    for (const auto& rect : shapes<engine::FilledRect>(list)) EXPECT_LT(rect.rect.x0, 500.0f) << "the tint is its owner's";

    EXPECT_EQ(record(list, "Play").kind, "button");
    EXPECT_EQ(record(list, "Play").label, "Go");
    EXPECT_TRUE(record(list, "Play").interactable);
    EXPECT_EQ(record(list, "Name").kind, "field");
    EXPECT_EQ(record(list, "Name").more.value("focused", false), true);
    EXPECT_EQ(record(list, "Tint").kind, "image");
}

TEST(WidgetLayer, AFingerDarkensTheButtonUnderItAndAPanelThatTakesEveryTouchBlocksIt) {
    Screen screen;
    glm::vec4 normal = shapes<engine::FilledRect>(screen.draw()).front().colour;
    screen.game.input().fingerDown(1, {100.0f, 1080.0f - 50.0f}); // touches count from the bottom
    screen.game.step();
    glm::vec4 held = shapes<engine::FilledRect>(screen.draw()).front().colour;
    EXPECT_LT(held.b, normal.b * 0.8f);
    EXPECT_FLOAT_EQ(held.a, normal.a);

    GameObject& dialog = screen.game.createObject("Dialog", screen.button->parent());
    engine::placeAt(dialog, {0, 0}, {0, 0}, {1920, 1080}).pivot = {0, 0};
    dialog.getComponent<engine::RectTransform>()->blocksTouches = true;
    screen.game.step();
    engine::ScreenDrawList list = screen.draw();
    EXPECT_FALSE(record(list, "Play").interactable);
    EXPECT_FALSE(record(list, "Name").interactable);
}

} // namespace
