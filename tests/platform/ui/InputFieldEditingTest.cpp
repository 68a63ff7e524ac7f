// A tap on an input field selects it; what is typed then lands in it through its setter, so the
// change and end-edit events and the character limit hold for typing as for a set text.
#include "support/TestScenes.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Name at 0..400 x 0..100 and Email at 0..400 x 200..300 on one canvas; each notes its events.
struct Form {
    Form() : game(testing_support::scenesOf({[this](Engine& e) { build(e); }})) { game.step(); }

    void build(Engine& e) {
        GameObject& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        for (auto [name, y] : {std::pair{"Name", 0.0f}, std::pair{"Email", 200.0f}}) {
            GameObject& object = e.createObject(name, &canvas);
            engine::placeAt(object, {0, 0}, {0, y}, {400, 100}).pivot = {0, 0};
            auto& field = object.addComponent<engine::InputField>();
            field.onValueChanged.add(field, [this, label = name](const std::string& text) {
                changes.push_back(std::string(label) + ":" + text);
            });
            field.onEndEdit.add(field, [this, label = name](const std::string& text) {
                ended.push_back(std::string(label) + ":" + text);
            });
        }
    }

    engine::InputField& field(const char* name) {
        return *game.activeScene().findRoot("Canvas")->findChild(name)->getComponent<engine::InputField>();
    }
    engine::EventSystem& events() { return engine::eventSystem(game); }
    void tap(glm::vec2 point) {
        events().press(point);
        events().release(point);
    }
    std::string selected() { return events().selected() ? events().selected()->name() : ""; }

    Engine game;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST(InputFieldEditing, ATapSelectsTheFieldAndTypedTextLandsThroughItsSetter) {
    Form form;
    form.events().typeText("x"); // nothing selected: goes nowhere
    form.tap({200, 50});
    EXPECT_EQ(form.selected(), "Name");
    form.events().typeText("Jo");
    form.events().typeText("ão");
    form.events().typeText("玩");
    EXPECT_EQ(form.field("Name").text(), "João玩");
    EXPECT_EQ(form.changes, (std::vector<std::string>{"Name:Jo", "Name:João", "Name:João玩"}))
        << "one change per piece typed, as a set of the whole text fires";
    form.tap({200, 50}); // a tap on the field being edited keeps it
    EXPECT_EQ(form.selected(), "Name");
    EXPECT_TRUE(form.ended.empty());
}

TEST(InputFieldEditing, BackspaceTakesBackOneWholeCharacterHoweverManyBytesItHas) {
    Form form;
    form.tap({200, 50});
    form.events().typeText("aé玩😀");
    const char* left[] = {"aé玩", "aé", "a", "", ""};
    for (const char* expected : left) {
        form.events().eraseBack();
        EXPECT_EQ(form.field("Name").text(), expected);
    }
    EXPECT_EQ(form.changes.size(), 5u) << "erasing an empty field changes nothing";
}

TEST(InputFieldEditing, EnterOrAPressElsewhereEndsTheEditWithTheText) {
    Form form;
    form.tap({200, 50});
    form.events().typeText("Ana");
    form.events().submit();
    EXPECT_EQ(form.selected(), "");
    EXPECT_EQ(form.ended, (std::vector<std::string>{"Name:Ana"}));
    form.events().typeText("!");
    EXPECT_EQ(form.field("Name").text(), "Ana") << "once ended, typing goes nowhere";

    form.tap({200, 50});
    form.tap({200, 250}); // another field: the first one's edit ends, the second is selected
    EXPECT_EQ(form.selected(), "Email");
    form.events().press({1000, 900}); // nothing there: a press is enough to end it
    EXPECT_EQ(form.selected(), "");
    EXPECT_EQ(form.ended, (std::vector<std::string>{"Name:Ana", "Name:Ana", "Email:"}));
}

TEST(InputFieldEditing, AHiddenOrNotInteractableFieldTakesNoFocusAndNoTyping) {
    Form form;
    form.field("Name").interactable = false;
    form.tap({200, 50});
    EXPECT_EQ(form.selected(), "");
    form.field("Name").gameObject().setActive(false);
    form.field("Name").interactable = true;
    form.tap({200, 50});
    EXPECT_EQ(form.selected(), "");

    // Selected, then hidden (its panel closed) or cleared: let go with its edit ended.
    form.tap({200, 250});
    form.field("Email").gameObject().setActive(false);
    form.events().typeText("x");
    EXPECT_EQ(form.field("Email").text(), "");
    EXPECT_EQ(form.selected(), "");
    form.field("Email").gameObject().setActive(true);
    form.tap({200, 250});
    form.field("Email").interactable = false;
    form.events().eraseBack();
    EXPECT_EQ(form.selected(), "");
    EXPECT_EQ(form.ended, (std::vector<std::string>{"Email:", "Email:"}));
    EXPECT_TRUE(form.changes.empty());
}

TEST(InputFieldEditing, TheCharacterLimitHoldsForTypedAndSetTextAlike) {
    Form form;
    engine::InputField& name = form.field("Name");
    name.characterLimit = 3;
    name.setText("玩家看视频");
    EXPECT_EQ(name.text(), "玩家看") << "cut at a whole character";
    name.setText("");
    form.tap({200, 50});
    form.events().typeText("ab");
    form.events().typeText("çd");
    EXPECT_EQ(name.text(), "abç");
    form.events().typeText("e");
    EXPECT_EQ(name.text(), "abç");
    EXPECT_EQ(form.changes, (std::vector<std::string>{"Name:玩家看", "Name:", "Name:ab", "Name:abç"}))
        << "a character past the limit is no change";
}

} // namespace
