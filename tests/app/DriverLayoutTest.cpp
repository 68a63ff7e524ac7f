// The driver reads the engine's layout: `get` answers a widget's rectangle in screen pixels for
// the session's screen, and `click` refuses a button that a person could not see.
#include "app/Driver.h"
#include "support/DrivenSession.h"
#include "support/TestScenes.h"

#include "platform/ui/Placement.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// Checks that the driver answers and acts by where widgets lie on a screen of 1280 x 720. The
// scene is laid out in reference pixels, which the canvas scales by 2/3 here, and the fixture runs
// a session over it. Each test advances one frame first, so that the scene is loaded. Both buttons
// append to the label, so its text tells which of them fired, and in what order, or that neither
// did.
SceneRegistry laidOutScene() {
    return testing_support::scenesOf({[](Engine& e) {
        auto& canvas = e.createObject("Canvas");
        addCanvas(canvas);
        auto& label = e.createObject("Label", &canvas);
        // From the lower left corner this covers 30..330 by 30..90 in reference pixels. Two thirds
        // of that gives the corners 20, 20 and 220, 60 that the rectangle test expects.
        placeAt(label, {0, 0}, {30, 30}, {300, 60}).pivot = {0, 0};
        auto& text = label.addComponent<Text>();
        auto& press = e.createObject("Press", &canvas);
        placeAt(press, {1, 1}, {-30, -30}, {240, 120});
        press.addComponent<Button>().onClick.add(text, [&text] { text.text += "x"; });
        auto& away = e.createObject("Away", &canvas);
        // An offset of 200 is about 133 pixels on this screen, more than the button's own width of
        // about 67, so no part of it reaches back onto the screen.
        placeAt(away, {1, 0}, {200, 0}, {100, 100}); // beyond the right edge
        away.addComponent<Button>().onClick.add(text, [&text] { text.text += "away"; });
    }});
}

struct DriverOnALaidOutScreen : testing_support::DrivenSession {
    // The lambda is called on the spot because the base class needs the finished options before
    // this constructor's body could fill them in.
    DriverOnALaidOutScreen() : DrivenSession([] {
        app::SessionOptions made = testing_support::inMemoryProfile();
        made.scenes = laidOutScene();
        made.screen.width = 1280;
        made.screen.height = 720;
        return made;
    }()) {}

    // For commands that must succeed. It uses EXPECT because the ASSERT macros cannot return a
    // value; a refused command is reported with its line and the caller still gets the reply.
    json ok(const std::string& line) {
        json reply = driver.answer(line);
        EXPECT_EQ(reply["ok"], true) << line << " -> " << reply.dump();
        return reply;
    }
};

TEST_F(DriverOnALaidOutScreen, GetAnswersTheRectangleInScreenPixelsOfTheSessionsScreen) {
    ok(R"({"op":"frames","n":1})");
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas"})")["rect"], json::parse("[0,0,1280,720]"));
    json label = ok(R"({"op":"get","path":"Canvas/Label"})")["rect"];
    ASSERT_EQ(label.size(), 4u);
    const float want[] = {20, 20, 220, 60}; // 2/3 of the reference pixels
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(label[i].get<float>(), want[i], 0.01f) << label.dump();
    // A field written through the driver shows at once: get lays out first.
    ok(R"({"op":"setactive","path":"Canvas/Label","active":false})");
    // Switching the label off must not change its rectangle: an inactive widget is still laid out
    // and answered.
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Label"})")["rect"], label);
}

TEST_F(DriverOnALaidOutScreen, ClickRefusesAButtonOffTheScreenAndPressesOneOnIt) {
    ok(R"({"op":"frames","n":1})");
    json refused = driver.answer(R"({"op":"click","path":"Canvas/Away"})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("not shown"), std::string::npos) << refused.dump();
    ok(R"({"op":"click","path":"Canvas/Press"})");
    // The text would be "awayx" if the refused click had run its handler all the same.
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Label"})")["text"], "x");
}

} // namespace

namespace {

TEST_F(DriverOnALaidOutScreen, TapPressesWhatIsUnderThePointAndNothingOnAnEmptyOne) {
    ok(R"({"op":"frames","n":1})");
    json tapped = ok(R"({"op":"tap","x":1150,"y":650})"); // Press: 1060..1260 x 600..700
    EXPECT_EQ(tapped["target"], "Canvas/Press");
    EXPECT_EQ(tapped["clicked"], true);
    json empty = ok(R"({"op":"tap","x":600,"y":300})");
    // A tap that meets nothing is still a successful command; the null target tells the script
    // that it missed.
    EXPECT_EQ(empty["target"], nullptr);
    EXPECT_EQ(empty["clicked"], false);
    json dragged = ok(R"({"op":"drag","x0":1150,"y0":650,"x1":700,"y1":650})"); // a drag is no click
    EXPECT_EQ(dragged["clicked"], false);
    EXPECT_EQ(dragged["scrolled"], nullptr);
    // One x from the tap alone. The drag began on Press as well, so counting it as a click would
    // have made this "xx".
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Label"})")["text"], "x");
}

TEST_F(DriverOnALaidOutScreen, APointOffTheScreenOrNotAFiniteNumberIsRefused) {
    ok(R"({"op":"frames","n":1})");
    // The upper bounds are exclusive: x = 1280 and y = 720 are already off the screen. The other
    // lines give a number beyond a double's range, a number as text, a missing coordinate, a drag
    // that ends outside and a drag of no steps.
    for (const char* line : {R"({"op":"tap","x":-1,"y":10})", R"({"op":"tap","x":1280,"y":10})",
                             R"({"op":"tap","x":10,"y":720})", R"({"op":"tap","x":1e999,"y":10})",
                             R"({"op":"tap","x":"10","y":10})", R"({"op":"tap","x":10})",
                             R"({"op":"drag","x0":10,"y0":10,"x1":2000,"y1":10})",
                             R"({"op":"drag","x0":10,"y0":10,"x1":20,"y1":10,"steps":0})"}) {
        json refused = driver.answer(line);
        EXPECT_EQ(refused["ok"], false) << line << " -> " << refused.dump();
    }
    // An empty label shows that none of the refused lines pressed a button on its way to the
    // error.
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Label"})")["text"], "");
}

} // namespace
