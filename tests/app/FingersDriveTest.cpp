// Several fingers through the driver's `touch`, each under its own id: a thumb on the move stick
// and another on the fire button walk and shoot at once.
#include "app/Driver.h"
#include "support/DrivenSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using nlohmann::json;

namespace {

// Plays a session through JSON commands and checks what touches and typed moves do to the player.
// Construction waits 60 frames, clicks through the menu into the first room and waits 90 more, so
// each test begins inside a room. Tests send commands through ask and touch, let time pass with
// frames, then read the player's state back. Input is held between commands, so a finger or a move
// keeps acting over the frames until a later command changes it.
struct FingersDrive : testing_support::DrivenSession {
    FingersDrive() {
        for (const char* line : {R"({"op":"frames","n":60})", R"({"op":"click","path":"Canvas/RoomMenu/OpenRooms"})",
                                 R"({"op":"click","path":"Canvas/RoomMenu/RoomsPanel/Room0"})",
                                 R"({"op":"frames","n":90})"})
            driver.answer(line);
    }
    json ask(const json& command) { return driver.answer(command.dump()); }
    // The middle of a control, in the touches' pixels (from the bottom-left).
    json middleOf(const char* path) {
        // The rect holds two opposite corners measured from the top, so y is flipped against a
        // picture 1080 high. A rect of [100, 900, 300, 1000] gives x 200 and y 1080 - 950 = 130.
        json rect = ask({{"op", "get"}, {"path", path}})["rect"];
        return {{"x", (rect[0].get<double>() + rect[2].get<double>()) / 2},
                {"y", 1080.0 - (rect[1].get<double>() + rect[3].get<double>()) / 2}};
    }
    json touch(json fingers) { return ask({{"op", "touch"}, {"touches", std::move(fingers)}}); }
    void frames(int n) { ask({{"op", "frames"}, {"n", n}}); }
};

TEST_F(FingersDrive, AThumbOnTheStickAndAFingerOnFireWalkAndShootAtOnce) {
    ASSERT_EQ(ask({{"op", "scene"}})["buildIndex"], 2);
    json stick = middleOf("TouchControlsCanvas/MoveStick");
    json fire = middleOf("TouchControlsCanvas/FireButton");
    json before = ask({{"op", "get"}, {"path", "Player"}})["position"];
    ask({{"op", "audio"}});

    // The thumb lands on the stick's middle and gets a frame of its own before the push, so the
    // push is a move of a finger already down.
    touch({{{"finger", 7}, {"x", stick["x"]}, {"y", stick["y"]}, {"phase", "began"}}});
    frames(1);
    // Id 7 ties this to the touch begun above. Both the new place and the step to it are given,
    // 140 pixels up.
    json pushed{{"finger", 7}, {"x", stick["x"]}, {"y", stick["y"].get<double>() + 140}, {"dy", 140}};
    json pressed{{"finger", 2}, {"x", fire["x"]}, {"y", fire["y"]}, {"phase", "began"}};
    EXPECT_EQ(touch({pressed, pushed})["touchCount"], 2) << "listed in any order";
    frames(30);
    json after = ask({{"op", "get"}, {"path", "Player"}})["position"];
    json played = ask({{"op", "audio"}})["played"];
    // Distance over the ground: x and z count, the height at index 1 does not.
    double walked = std::hypot(after[0].get<double>() - before[0].get<double>(),
                               after[2].get<double>() - before[2].get<double>());
    EXPECT_GT(walked, 1.0) << before << " -> " << after;
    bool shot = false;
    // Either clip will do, so the check does not depend on which of the two weapons the player
    // holds.
    for (const json& each : played) shot = shot || each["clip"] == "pistol" || each["clip"] == "rifle";
    EXPECT_TRUE(shot) << played;

    // The fire finger is sent again under the same id and place, so that only finger 7 ends.
    pressed["phase"] = "stationary";
    touch({pressed, {{"finger", 7}, {"x", stick["x"]}, {"y", stick["y"]}, {"phase", "ended"}}});
    frames(2);
    EXPECT_EQ(ask({{"op", "get"}, {"path", "Player"}})["fields"]["Character"]["moving"], false)
        << "the thumb let go of the stick while the fire finger stays";
}

TEST_F(FingersDrive, AFingerIdTwiceOrOutOfRangeIsRefused) {
    touch({{{"x", 1}, {"y", 1}}});
    // In the first list the second entry has no id, and its refusal fits a default taken from its
    // place in the list, 1, which the first entry already uses. The others are a negative id and a
    // fraction.
    for (const json& fingers : {json{{{"finger", 1}, {"x", 1}, {"y", 1}}, {{"x", 5}, {"y", 5}}},
                                json{{{"finger", -1}, {"x", 1}, {"y", 1}}},
                                json{{{"finger", 1.5}, {"x", 1}, {"y", 1}}}}) {
        json reply = touch(fingers);
        EXPECT_EQ(reply["ok"], false) << fingers;
        EXPECT_NE(reply.value("error", "").find("finger"), std::string::npos) << reply;
    }
    EXPECT_EQ(touch({{{"finger", 1}, {"x", 1}, {"y", 1}}, {{"finger", 0}, {"x", 5}, {"y", 5}}})["touchCount"], 2);
}

// The typed command straight from a script: half a push forward walks at half the pace of a full one.
TEST_F(FingersDrive, AHeldMoveCommandWalksAtItsPaceUntilLetGo) {
    // The move is sent once and not repeated over the 30 frames, so the distance also shows that
    // it is held. Each call measures from where the last one left the player.
    auto walkedIn30Frames = [&](const json& move) {
        json held = ask(move);
        EXPECT_EQ(held["ok"], true) << held;
        json before = ask({{"op", "get"}, {"path", "Player"}})["position"];
        frames(30);
        json after = ask({{"op", "get"}, {"path", "Player"}})["position"];
        return std::hypot(after[0].get<double>() - before[0].get<double>(),
                          after[2].get<double>() - before[2].get<double>());
    };
    double half = walkedIn30Frames({{"op", "move"}, {"y", 0.5}});
    // The opposite sign walks back the way the half push came; a distance has no sign, so the
    // ratio still compares the paces alone.
    double full = walkedIn30Frames({{"op", "move"}, {"y", -1}});
    EXPECT_GT(full, 1.0);
    EXPECT_NEAR(half / full, 0.5, 0.05) << half << " against " << full;
    EXPECT_LT(walkedIn30Frames({{"op", "move"}}), 1e-6) << "an empty move lets go";

    json refused = ask({{"op", "move"}, {"x", 2}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused.value("error", "").find("from -1 to 1"), std::string::npos) << refused;
    // A push of (1, 1) is sqrt(2) long; scaled to length 1, each part becomes sqrt(0.5), about
    // 0.707.
    EXPECT_NEAR(ask({{"op", "move"}, {"x", 1}, {"y", 1}, {"fire", true}})["x"].get<double>(), std::sqrt(0.5), 1e-6)
        << "cut to a full pace";
}

} // namespace
