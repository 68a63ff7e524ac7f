// The automation driver: commands, their answers, and bad input that never stops it.
#include "app/Driver.h"
#include "support/ChildProcess.h"
#include "support/ProfileFile.h"
#include "support/DrivenSession.h"
#include "support/TestScenes.h"
#include "platform/settings/SettingsTestFiles.h"

#include "platform/ui/Placement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using nlohmann::json;

namespace {

// Feeds app::Driver one JSON command line at a time and compares its JSON answers, and in places
// the engine or the profile file behind them. Scenes are built in code, and their listeners and
// recorders leave traces in a label or a journal for later checks. The first scene loads only when
// the first frame runs, so tests advance a frame before they use objects by path. The tests about
// saving use a temporary profile file, because they read the stored value back. Child order
// matters here: Canvas/#4 picks a child by position, counted from zero.
SceneRegistry panelScene() {
    return testing_support::scenesOf({[](Engine& e) {
        auto& canvas = e.createObject("Canvas");
        auto& button = e.createObject("Press", &canvas).addComponent<Button>();
        auto& label = e.createObject("Label", &canvas).addComponent<Text>();
        button.onClick.add(label, [&label] { label.text += "x"; });
        auto& slider = e.createObject("Volume", &canvas).addComponent<Slider>();
        slider.setRange(0, 10);
        slider.onValueChanged.add(label, [&label](float v) { label.text = std::to_string(int(v)); });
        e.createObject("Auto", &canvas).addComponent<Toggle>();
        e.createObject("Name", &canvas).addComponent<InputField>();
        auto& hidden = e.createObject("Hidden", &canvas);
        hidden.setActive(false);
        e.createObject("Inner", &hidden).addComponent<Button>();
    }});
}

// The base class needs its finished options before this constructor's body could run, so a lambda
// called on the spot builds them in the initializer list.
struct DriverCommands : testing_support::DrivenSession {
    DriverCommands() : DrivenSession([] {
        app::SessionOptions made = testing_support::inMemoryProfile();
        made.scenes = panelScene();
        return made;
    }()) {}

    json send(const std::string& line) { return driver.answer(line); }
    // Uses EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
    // value. After a failure the reply still goes back and the test carries on. A reply with no
    // "ok" at all also fails, since a missing key reads as null.
    json ok(const std::string& line) {
        json reply = send(line);
        EXPECT_EQ(reply["ok"], true) << line << " -> " << reply.dump();
        return reply;
    }
};

// A button under a dialog that blocks touches: a person cannot press it, so neither can a click.
TEST(DriverCovers, AClickOnAControlUnderABlockingPanelIsRefusedNamingItUnlessForced) {
    app::SessionOptions options;
    options.profile = ":memory:";
    options.scenes = testing_support::scenesOf({[](Engine& e) {
        auto& canvas = e.createObject("Canvas");
        engine::addCanvas(canvas);
        auto& under = e.createObject("Under", &canvas);
        engine::placeAt(under, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto& label = e.createObject("Label", &canvas).addComponent<Text>();
        under.addComponent<Button>().onClick.add(label, [&label] { label.text += "x"; });
        // Made after Under and stretched over the whole canvas, so once active it lies over the
        // button. It starts inactive, which lets the first get report the button as interactable.
        auto& dialog = e.createObject("Dialog", &canvas);
        engine::fillParent(dialog).blocksTouches = true;
        dialog.setActive(false);
    }});
    // Locals are destroyed in reverse order: the driver goes first, then the session, then the
    // stream and the options they were built from. Keep this order of declaration.
    std::ostringstream messages;
    app::GameSession session(options, messages);
    app::Driver driver(session);
    // nlohmann::json turns a braced list of pairs that each begin with a string into an object, so
    // commands can be written as C++ lists and dumped to the line the driver reads.
    auto send = [&](const json& command) { return driver.answer(command.dump()); };
    send({{"op", "frames"}, {"n", 1}});
    EXPECT_EQ(send({{"op", "get"}, {"path", "Canvas/Under"}})["interactable"], true);
    send({{"op", "setactive"}, {"path", "Canvas/Dialog"}, {"active", true}});
    json refused = send({{"op", "click"}, {"path", "Canvas/Under"}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("\"Canvas/Under\" is covered by \"Canvas/Dialog\""),
              std::string::npos)
        << refused;
    json seen = send({{"op", "get"}, {"path", "Canvas/Under"}});
    EXPECT_EQ(seen["interactable"], false);
    EXPECT_EQ(seen["coveredBy"], "Canvas/Dialog");
    // The label shows whether the listener ran: it is still empty, so the refused click did not
    // reach the button.
    EXPECT_EQ(send({{"op", "get"}, {"path", "Canvas/Label"}})["text"], "");
    // The dialog is still active here. Only "force" gets the click through, and the label then
    // holds exactly one x.
    EXPECT_EQ(send({{"op", "click"}, {"path", "Canvas/Under"}, {"force", true}})["ok"], true);
    EXPECT_EQ(send({{"op", "get"}, {"path", "Canvas/Label"}})["text"], "x");
    send({{"op", "setactive"}, {"path", "Canvas/Dialog"}, {"active", false}});
    EXPECT_EQ(send({{"op", "click"}, {"path", "Canvas/Under"}})["ok"], true);
    // With the dialog closed the field is left out altogether, not sent as null or as an empty
    // string.
    EXPECT_FALSE(send({{"op", "get"}, {"path", "Canvas/Under"}}).contains("coveredBy"));
}

TEST_F(DriverCommands, KeysCanBeSeededBeforeTheFirstSceneLoads) {
    ok(R"({"op":"setpref","key":"COINS","type":"int","value":5})");
    // Preferences need no scene but paths do: before the first frame a get fails, and the scene op
    // answers with build index -1 instead of an error.
    EXPECT_EQ(send(R"({"op":"get","path":"Canvas"})")["ok"], false);
    EXPECT_EQ(ok(R"({"op":"scene"})")["buildIndex"], -1);
    json frame = ok(R"({"op":"frames","n":1})");
    EXPECT_EQ(frame["frame"], 1);
    // Compares the whole object, so an extra field in the answer would fail the test as well as a
    // wrong value.
    EXPECT_EQ(ok(R"({"op":"pref","key":"COINS"})"), (json{{"ok", true}, {"type", "int"}, {"value", 5}}));
    // A key that was never set is no error: the answer is ok, and its type is null.
    EXPECT_EQ(ok(R"({"op":"pref","key":"ABSENT"})")["type"], nullptr);
    EXPECT_EQ(ok(R"({"op":"scene"})")["buildIndex"], 0);
}

TEST_F(DriverCommands, WidgetsAreUsedAsAPersonWouldAndReadBack) {
    ok(R"({"op":"frames","n":1})");
    ok(R"({"op":"click","path":"Canvas/Press"})");
    // The slider's range is 0 to 10, so 42 is clamped to 10 before the listener sees it. The
    // listener replaces the label's text, which also wipes out the x left by the click before.
    ok(R"({"op":"set","path":"Canvas/Volume","value":42})");
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Label"})")["text"], "10") << "clamped, then the change event";
    EXPECT_EQ(ok(R"({"op":"set","path":"Canvas/Auto","value":true})")["isOn"], true);
    // Counting from zero, the children are Press, Label, Volume, Auto, Name and Hidden, so #4 is
    // the input field, still empty at this point.
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/#4"})")["text"], "") << "child by position";
    ok(R"({"op":"set","path":"Canvas/Name","value":"玩家"})");
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Name"})")["text"], "玩家");
    json canvas = ok(R"({"op":"get","path":"Canvas"})");
    // The inactive Hidden counts among the six children, while its own child Inner does not.
    EXPECT_EQ(canvas["children"].size(), 6u);
    EXPECT_EQ(canvas["scale"], json::array({1.0, 1.0, 1.0}));
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Hidden/Inner"})")["activeInHierarchy"], false);
    EXPECT_EQ(ok(R"({"op":"get","path":"Canvas/Press"})")["components"], json::array({"Button"}));
}

TEST_F(DriverCommands, BadLinesGetAnErrorAndTheDriverGoesOn) {
    ok(R"({"op":"frames","n":1})");
    // The first lines fail before an op is even chosen: no JSON, no object, no usable op. The rest
    // name a known op with a missing, mistyped or out-of-range argument, or an object that cannot
    // take it. 3000000000 is above the 32-bit limit of 2147483647, and 1e300 is far above the
    // largest float, about 3.4e38. Label has no Button to click, and Inner has one but sits under
    // an inactive parent.
    for (const char* line : {"not json",
                             "[1,2]",
                             "{}",
                             R"({"op":7})",
                             R"({"op":"fly"})",
                             R"({"op":"frames"})",
                             R"({"op":"frames","n":-1})",
                             R"({"op":"frames","n":1.5})",
                             R"({"op":"seconds","s":"x"})",
                             R"({"op":"get","path":"Nowhere"})",
                             R"({"op":"get","path":"Canvas/#99"})",
                             R"({"op":"get","path":""})",
                             R"({"op":"click","path":"Canvas/Label"})",
                             R"({"op":"click","path":"Canvas/Hidden/Inner"})",
                             R"({"op":"set","path":"Canvas/Volume","value":"loud"})",
                             R"({"op":"set","path":"Canvas/Auto","value":1})",
                             R"({"op":"setpref","key":"K","type":"int","value":1.5})",
                             R"({"op":"setpref","key":"K","type":"int","value":3000000000})",
                             R"({"op":"setpref","key":"K","type":"float","value":1e300})",
                             R"({"op":"setpref","key":"K","type":"blob","value":1})",
                             R"({"op":"pref"})",
                             R"({"op":"device","platform":"phone"})",
                             R"({"op":"native","channel":1})"}) {
        json reply = send(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_TRUE(reply["error"].is_string()) << line;
    }
    // K appears only in the refused setpref lines above, so a value written before its check
    // failed would show up here.
    EXPECT_EQ(ok(R"({"op":"pref","key":"K"})")["type"], nullptr) << "a refused setpref writes nothing";
    // Frame 1 ran before the loop and two run now, giving 3. A refused frames or seconds line that
    // still advanced the clock would make this number larger.
    EXPECT_EQ(ok(R"({"op":"frames","n":2})")["frame"], 3);
}

TEST_F(DriverCommands, LogLinesAreHandedOutOnceAndDeviceFactsCanChange) {
    ok(R"({"op":"frames","n":1})");
    // Written straight to the engine's log, past the driver, so the next log command has exactly
    // one line to hand out. Reading it empties the list, and the second command gets an empty
    // array, not null.
    session.engine().log().log("SETADO");
    EXPECT_EQ(ok(R"({"op":"log"})")["lines"], json::array({"SETADO"}));
    EXPECT_EQ(ok(R"({"op":"log"})")["lines"], json::array());
    EXPECT_EQ(ok(R"({"op":"timescale"})")["timeScale"], 1.0);
    json facts = ok(R"({"op":"device","reachability":"none","platform":"android"})");
    EXPECT_EQ(facts["reachability"], "none");
    // Looks at the engine itself, not the answer, to show that the string "android" reached the
    // device facts the game reads.
    EXPECT_EQ(session.engine().device().platform, PlatformKind::Android);
    ok(R"({"op":"native","calls":true})");
    json tree = ok(R"({"op":"tree"})");
    EXPECT_EQ(tree["scene"]["roots"][0]["name"], "Canvas");
}

// Long stretches too, where the sum of frame times has drifted below the whole number of seconds.
TEST_F(DriverCommands, SecondsAdvanceTheSimulatedClock) {
    json reply = ok(R"({"op":"seconds","s":1})");
    EXPECT_EQ(reply["frame"], 60);
    EXPECT_NEAR(reply["time"].get<double>(), 1.0, 1e-9);
    // 1 s and 5999 s make 6000 s, and at 60 frames a second that is frame 360000. Running frames
    // until the summed time reaches the target could overshoot by one when the sum has drifted
    // low.
    EXPECT_EQ(ok(R"({"op":"seconds","s":5999})")["frame"], 360000);
}

// The driver may then wait a long time for its next line; a kill meanwhile must not lose a write
// that a command already answered.
TEST(DriverOnAProfileFile, WhatACommandWritesIsInTheFileBeforeTheNextFrame) {
    // Declared first and so destroyed last, after the driver and the session that use the file
    // inside it.
    testing_support::TempDir dir;
    app::SessionOptions options;
    options.profile = dir.file("profile.sqlite");
    options.scenes = panelScene();
    std::ostringstream messages;
    app::GameSession session{options, messages};
    app::Driver driver{session};
    // The frame runs between the two writes, so a value saved only when a frame runs would leave 5
    // in the file. Finding 7 shows that the second write was committed along with its own answer.
    for (const char* line : {R"({"op":"setpref","key":"COINS","type":"int","value":5})", R"({"op":"frames","n":1})",
                             R"({"op":"setpref","key":"COINS","type":"int","value":7})"})
        ASSERT_EQ(driver.answer(line)["ok"], true) << line;
    EXPECT_EQ(testing_support::storedSetting(options.profile, "COINS"), "int:7");
}

// Another program holds the profile's write lock for a while: every answer meanwhile, to any line,
// says that nothing is saved and why, and the first commit that lands again ends it.
TEST(DriverOnAProfileFile, EveryAnswerAfterAFailedCommitSaysItIsNotSavedUntilACommitLands) {
    testing_support::TempDir dir;
    app::SessionOptions options;
    options.profile = dir.file("profile.sqlite");
    options.scenes = panelScene();
    std::ostringstream messages;
    app::GameSession session{options, messages};
    app::Driver driver{session};
    // The exact answer while saving works, with neither "saved" nor "saveError" in it. It is the
    // baseline for the answers below.
    ASSERT_EQ(driver.answer(R"({"op":"frames","n":1})"), (nlohmann::json{{"ok", true}, {"frame", 1}, {"time", 1.0 / 60}}));
    // A second connection to the same file, held by pointer so that it can be closed in the middle
    // of the test.
    auto holder = std::make_unique<settings_test::RawDb>(options.profile);
    // In SQLite, IMMEDIATE takes the write lock at once. A plain BEGIN would put that off until
    // the first write, and the driver's commit could still succeed.
    holder->exec("BEGIN IMMEDIATE");
    // Only the first line changes a setting. The unknown op and the text that is no JSON show that
    // even error answers carry the warning while the change is still unsaved.
    for (const char* line : {R"({"op":"setpref","key":"COINS","type":"int","value":7})", R"({"op":"fly"})", "not json"}) {
        SCOPED_TRACE(line);
        nlohmann::json reply = driver.answer(line);
        EXPECT_EQ(reply["saved"], false) << reply;
        EXPECT_EQ(reply["saveError"], "Cannot start saving the settings: database is locked") << reply;
    }
    holder.reset();
    // The scene command changes no setting. The COINS value still waiting from before is committed
    // with this answer, so the warning is gone and the file holds 7.
    nlohmann::json landed = driver.answer(R"({"op":"scene"})");
    EXPECT_FALSE(landed.contains("saved")) << landed;
    EXPECT_FALSE(landed.contains("saveError")) << landed;
    EXPECT_EQ(testing_support::storedSetting(options.profile, "COINS"), "int:7");
}

// Scene 0 hides its lamp at frame 3 and loads scene 1 at frame 5; a keeper stays across loads.
class Countdown : public Behaviour {
public:
    explicit Countdown(GameObject& lamp) : lamp_(lamp) {}

protected:
    // The equality tests make each step happen once, at its own count. loadScene does not swap the
    // scene on the spot: the rest of frame 5 still belongs to scene 0.
    void update() override {
        ++frames_;
        if (frames_ == 3) lamp_.setActive(false);
        if (frames_ == 5) engine().loadScene(1);
    }

private:
    // A reference, so the lamp must still exist when update reaches frame 3. Both objects hang
    // under the same canvas and belong to the same scene.
    GameObject& lamp_;
    int frames_ = 0;
};

// Members are initialized in the order they are declared: the options before the session, the
// session before the driver. The scene builders keep this fixture's address and write to its
// journal when a scene loads, so the journal must come first and the fixture must stay in place.
struct DriverWaitsAndFinds : ::testing::Test {
    std::vector<std::string> journal;
    app::SessionOptions options = [this] {
        app::SessionOptions made;
        made.profile = ":memory:";
        made.scenes =
            testing_support::scenesOf({[this](Engine& e) {
                                           auto& canvas = e.createObject("Canvas");
                                           auto& lamp = e.createObject("Lamp", &canvas);
                                           lamp.addComponent<testing_support::Recorder>(journal, "lamp", false);
                                           // Two siblings share a name and only the second has a
                                           // Button. This lets the find test tell them apart and
                                           // shows when a path by name is not enough.
                                           e.createObject("Dup", &canvas);
                                           e.createObject("Dup", &canvas).addComponent<Button>();
                                           e.createObject("Countdown", &canvas).addComponent<Countdown>(lamp);
                                           auto& keeper = e.createObject("Keeper");
                                           keeper.addComponent<Button>();
                                           e.keepAcrossLoads(keeper);
                                       },
                                       [this](Engine& e) {
                                           e.createObject("Dup").addComponent<Button>();
                                           e.createObject("Second").addComponent<testing_support::Recorder>(
                                               journal, "second", false);
                                       }});
        return made;
    }();
    std::ostringstream messages;
    app::GameSession session{options, messages};
    app::Driver driver{session};
    json reply(const std::string& line) { return driver.answer(line); }
};

TEST_F(DriverWaitsAndFinds, UntilRunsFramesToTheConditionOrFailsAtMax) {
    // Stops at the first frame where the condition holds, here frame 3 when Countdown turns the
    // lamp off, and not at the limit of 100.
    json lampOut = reply(R"({"op":"until","path":"Canvas/Lamp","active":false,"max":100})");
    EXPECT_EQ(lampOut, (json{{"ok", true}, {"frame", 3}, {"time", 3 / 60.0}}));
    // One more frame brings the count to 4, one short of the load in frame 5. The failure still
    // reports the frame reached, because the frames that ran are not undone.
    json tooSoon = reply(R"({"op":"until","scene":1,"max":1})");
    EXPECT_EQ(tooSoon["ok"], false);
    EXPECT_EQ(tooSoon["frame"], 4);
    EXPECT_NE(tooSoon["error"].get<std::string>().find("after 1 frames"), std::string::npos) << tooSoon;
    // Scene 1 replaces scene 0 at the end of frame 5; its first frame, 6, runs its start steps.
    EXPECT_EQ(reply(R"({"op":"until","scene":1,"max":100})")["frame"], 6);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second.start"), journal.end())
        << "the scene's behaviours have started when until answers";
    EXPECT_EQ(reply(R"({"op":"until","scene":1,"max":0})")["frame"], 6) << "a condition that holds runs no frame";
    EXPECT_EQ(reply(R"({"op":"until","path":"Canvas/Lamp","active":false,"max":0})")["ok"], true)
        << "an object that is gone is not active";
    // In turn: no max, no condition, two conditions at once, a path without the state to wait for,
    // and a negative max. Zero is allowed, as shown above.
    for (const char* bad : {R"({"op":"until","scene":1})", R"({"op":"until","max":5})",
                            R"({"op":"until","scene":1,"path":"Dup","active":true,"max":5})",
                            R"({"op":"until","path":"Dup","max":5})", R"({"op":"until","scene":1,"max":-1})"})
        EXPECT_EQ(reply(bad)["ok"], false) << bad;
}

TEST_F(DriverWaitsAndFinds, FindListsActiveAndInactiveObjectsInHierarchyOrderWithPathsThatPickThemBack) {
    EXPECT_EQ(reply(R"({"op":"find","name":"Dup"})")["ok"], false) << "nothing is loaded yet";
    // Stops at frame 3, while scene 0 is still loaded and its lamp is already inactive, so the
    // searches below cover both active and inactive objects.
    reply(R"({"op":"until","path":"Canvas/Lamp","active":false,"max":100})");
    // A path by name picks the first match, so the second Dup comes back by position: it is child
    // #2, after Lamp at #0 and the first Dup at #1.
    EXPECT_EQ(reply(R"({"op":"find","name":"Dup"})")["paths"], json::array({"Canvas/Dup", "Canvas/#2"}));
    EXPECT_EQ(reply(R"({"op":"find","name":"Lamp"})")["paths"], json::array({"Canvas/Lamp"}));
    // Canvas was made before Keeper, so its whole subtree is listed first. Keeper is a root, and
    // its path is just its name.
    EXPECT_EQ(reply(R"({"op":"find","component":"Button"})")["paths"], json::array({"Canvas/#2", "Keeper"}));
    EXPECT_EQ(reply(R"({"op":"get","path":"Canvas/#2"})")["components"], json::array({"Button"}));
    // No match is an empty list and still ok. The lines below fail because find takes exactly one
    // criterion, and it must be a string.
    EXPECT_EQ(reply(R"({"op":"find","name":"Nobody"})")["paths"], json::array());
    for (const char* bad :
         {R"({"op":"find"})", R"({"op":"find","name":"Dup","component":"Button"})", R"({"op":"find","name":3})"})
        EXPECT_EQ(reply(bad)["ok"], false) << bad;
}

TEST_F(DriverWaitsAndFinds, SetactiveSwitchesAnyObjectAndItsHooksRun) {
    reply(R"({"op":"frames","n":1})");
    // Drops what the lamp's hooks recorded during the first frame, so the journal holds only what
    // the two setactive commands cause.
    journal.clear();
    EXPECT_EQ(reply(R"({"op":"setactive","path":"Canvas/Lamp","active":false})"),
              (json{{"ok", true}, {"active", false}, {"activeInHierarchy", false}}));
    EXPECT_EQ(reply(R"({"op":"setactive","path":"Canvas/Lamp","active":true})")["activeInHierarchy"], true);
    EXPECT_EQ(journal, (std::vector<std::string>{"lamp.onDisable", "lamp.onEnable"}));
    EXPECT_EQ(reply(R"({"op":"setactive","path":"Canvas/Lamp","active":"yes"})")["ok"], false);
}

TEST_F(DriverWaitsAndFinds, AnIdComesBackInEveryAnswerToAnObjectAndHelpListsEveryOp) {
    EXPECT_EQ(reply(R"({"op":"scene","id":7})")["id"], 7);
    // The whole answer is compared: the failure gives its reason and returns the id as the string
    // it was sent as. Below, an array comes back unchanged too, even with an unknown op or none.
    EXPECT_EQ(reply(R"({"op":"get","path":"Nowhere","id":"a"})"),
              (json{{"ok", false}, {"error", "no scene is loaded yet: advance a frame first"}, {"id", "a"}}));
    EXPECT_EQ(reply(R"({"op":"fly","id":[1]})")["id"], json::array({1}));
    EXPECT_EQ(reply(R"({"id":1})")["id"], 1);
    json ops = reply(R"({"op":"help"})")["ops"];
    ASSERT_TRUE(ops.is_array());
    for (const json& each : ops) {
        // Each listed op is sent with just a path, so many may fail for want of other arguments.
        // That is fine here: only the "unknown op" error would mean that help lists something the
        // driver cannot do.
        json probe = reply(json{{"op", each["op"]}, {"path", "#0"}}.dump());
        EXPECT_EQ(probe.value("error", "").find("unknown op"), std::string::npos) << each;
        EXPECT_TRUE(each["form"].is_string());
    }
    // A lower bound, so a new op does not break the test but losing ops until fewer than 18 remain
    // does.
    EXPECT_GE(ops.size(), 18u);
}

} // namespace
