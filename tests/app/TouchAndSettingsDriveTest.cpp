// A play scene's camera pinch and the settings panel, through the automation driver as a tester uses them.
#include "support/ChildProcess.h"
#include "support/DriverAnswers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

using testing_support::runArena;
using testing_support::TempDir;

using testing_support::driverAnswers;

namespace {

// Boots, pays the free room and waits for its play scene, then runs `commands`.
std::vector<nlohmann::json> inAMatch(const TempDir& dir, const std::string& commands) {
    // These five commands take answers 0 to 4, so the caller's first command is answered at index
    // 5 of the whole output. Adding a command here means moving both indexes below.
    std::string script = "{\"op\":\"frames\",\"n\":60}\n"
                         "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/OpenRooms\"}\n"
                         "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/RoomsPanel/Room0\"}\n"
                         "{\"op\":\"frames\",\"n\":90}\n"
                         "{\"op\":\"scene\"}\n" +
                         commands + "{\"op\":\"quit\"}\n";
    auto result = runArena({"drive", "--profile", dir.file("F")}, script);
    // EXPECT rather than ASSERT, as a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto all = driverAnswers(result.out);
    // Answer 4 is the scene command's. With fewer than five answers at() throws, so the iterator
    // arithmetic below never runs past the end.
    EXPECT_EQ(all.at(4)["buildIndex"], 2) << result.out;
    // The answer to quit stays at the end, so callers get one answer more than the commands they
    // passed.
    return std::vector<nlohmann::json>(all.begin() + 5, all.end());
}

TEST(TouchDrive, TwoFingersSpreadingZoomTheArenaCameraIn) {
    TempDir dir;
    auto all = inAMatch(dir, "{\"op\":\"touch\",\"touches\":[{\"x\":400,\"y\":300,\"dx\":-10},"
                             "{\"x\":600,\"y\":300,\"dx\":10}]}\n"
                             "{\"op\":\"frames\",\"n\":1}\n"
                             "{\"op\":\"touch\",\"touches\":[]}\n"
                             "{\"op\":\"frames\",\"n\":1}\n"
                             "{\"op\":\"get\",\"path\":\"MainCamera\"}\n"
                             "{\"op\":\"touch\",\"touches\":[{\"x\":1,\"y\":2,\"phase\":\"sideways\"}]}\n");
    // Six commands and the quit.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0]["touchCount"], 2);
    // Each finger moves 10 pixels away from the other, so the gap grows by 20. At 0.5 degrees a
    // pixel the field of view drops by 10, from 60 to 50, and a narrower view is a closer one.
    EXPECT_NEAR(all[4]["fields"]["Camera"]["fieldOfView"].get<double>(), 60.0 - 0.5 * 20.0, 1e-4) << all[4].dump();
    EXPECT_FALSE(all[5]["ok"]); // a malformed touch is refused with its reason
    EXPECT_NE(all[5]["error"].get<std::string>().find("phase"), std::string::npos);
}

TEST(TouchDrive, ATouchMovesItsFingersForOneFrameAndThenTheyRestWhereTheyMovedTo) {
    TempDir dir;
    auto all = inAMatch(dir, "{\"op\":\"touch\",\"touches\":[{\"x\":400,\"y\":300,\"dx\":-10},"
                             "{\"x\":600,\"y\":300,\"dx\":10}]}\n"
                             "{\"op\":\"frames\",\"n\":3}\n"
                             "{\"op\":\"get\",\"path\":\"MainCamera\"}\n"
                             "{\"op\":\"touch\",\"touches\":[{\"x\":400,\"y\":300,\"dx\":-10},"
                             "{\"x\":600,\"y\":300,\"dx\":10}]}\n"
                             "{\"op\":\"frames\",\"n\":2}\n"
                             "{\"op\":\"get\",\"path\":\"MainCamera\"}\n");
    ASSERT_EQ(all.size(), 7u);
    // One pinch of 10 pixels each way is one step of 0.5 x 20 degrees, however many frames follow.
    EXPECT_NEAR(all[2]["fields"]["Camera"]["fieldOfView"].get<double>(), 60.0 - 10.0, 1e-4) << all[2].dump();
    // The same touch sent again counts as a new pinch and takes another 10 degrees, from 50 to 40.
    // The two frames after it add nothing.
    EXPECT_NEAR(all[5]["fields"]["Camera"]["fieldOfView"].get<double>(), 60.0 - 20.0, 1e-4) << all[5].dump();
}

TEST(KeyDrive, TheTestBodyWalksWithTheKeysAndTurnsWithThePointerAxis) {
    TempDir dir;
    auto all = inAMatch(dir, "{\"op\":\"setactive\",\"path\":\"TestBody\",\"active\":true}\n"
                             "{\"op\":\"key\",\"key\":\"W\",\"held\":true}\n"
                             "{\"op\":\"key\",\"key\":\"D\",\"held\":true}\n"
                             "{\"op\":\"seconds\",\"s\":1}\n"
                             "{\"op\":\"get\",\"path\":\"TestBody\"}\n"
                             "{\"op\":\"key\",\"key\":\"W\",\"held\":false}\n"
                             "{\"op\":\"key\",\"key\":\"D\",\"held\":false}\n"
                             "{\"op\":\"axis\",\"axis\":\"Mouse X\",\"value\":10}\n"
                             "{\"op\":\"frames\",\"n\":30}\n"
                             "{\"op\":\"get\",\"path\":\"TestBody\"}\n"
                             "{\"op\":\"key\",\"key\":\"W\"}\n");
    ASSERT_EQ(all.size(), 12u);
    // W and D together: diagonal at the speed of one key, 1 unit a second, from (0, 1, 0).
    auto position = all[4]["position"];
    // One unit of travel split evenly over two axes is about 0.707 on each. If the keys simply
    // added up, each axis would show 1, far outside the tolerance of 0.03, which leaves room for
    // about two physics steps of 0.014.
    double diagonal = std::sqrt(0.5);
    EXPECT_NEAR(position[0].get<double>(), diagonal, 0.03) << all[4].dump();
    EXPECT_NEAR(position[2].get<double>(), diagonal, 0.03) << all[4].dump();
    // 10 degrees each physics step of 0.02 s: 25 steps in half a second turn the body past 90 degrees.
    double yaw = all[9]["rotation"][1].get<double>();
    // 25 steps of 10 degrees make 250. The tolerance lets 24 or 26 steps pass, 240 or 260 degrees,
    // since frames and physics steps needn't line up exactly.
    EXPECT_NEAR(yaw, 250.0, 10.1) << all[9].dump(); // within one physics step
    EXPECT_FALSE(all[10]["ok"]);                    // a key command needs "held"
}

// Each inAMatch call starts a driver process of its own. Only the profile file in the shared
// folder links the two, so what the second one reads must have been saved by the first.
TEST(SettingsDrive, SavedSensitivityTurnsTheCameraAndComesBackAtTheNextMatch) {
    TempDir dir;
    auto first =
        inAMatch(dir, "{\"op\":\"click\",\"path\":\"SettingsCanvas/Configuracoes/OpenConfig\"}\n"
                      "{\"op\":\"set\",\"path\":\"SettingsCanvas/Configuracoes/ConfigPanel/SensibilidadeSlider\","
                      "\"value\":4}\n"
                      "{\"op\":\"set\",\"path\":\"SettingsCanvas/Configuracoes/ConfigPanel/MiraSensibilidadeSlider\","
                      "\"value\":2}\n"
                      "{\"op\":\"click\",\"path\":\"SettingsCanvas/Configuracoes/ConfigPanel/Save\"}\n"
                      "{\"op\":\"pref\",\"key\":\"SENSIBILIDADE\"}\n"
                      "{\"op\":\"pref\",\"key\":\"MIRA\"}\n");
    ASSERT_EQ(first.size(), 7u);
    // The slider was set with the whole number 4, yet the preference must be stored as a float.
    EXPECT_EQ(first[4]["type"], "float");
    EXPECT_EQ(first[4]["value"], 4.0);
    EXPECT_EQ(first[5]["value"], 2.0);

    // The room costs nothing, so the same profile can enter it a second time.
    auto second = inAMatch(dir, "{\"op\":\"get\",\"path\":\"Player\"}\n");
    ASSERT_EQ(second.size(), 2u);
    const auto& input = second[0]["fields"]["ShooterInput"];
    // The one saved SENSIBILIDADE of 4 feeds both turn speeds, while the MIRA of 2 arrives
    // separately as the aiming multiplier. Different values are used so that a mix-up of the two
    // would show.
    EXPECT_EQ(input["horizontalTurnSpeed"], 4.0);
    EXPECT_EQ(input["verticalTurnSpeed"], 4.0);
    EXPECT_EQ(input["aimingTurnMultiplier"], 2.0);
    EXPECT_EQ(second[0]["fields"]["InputConfig"]["Config"], "SettingsCanvas/Configuracoes");
}

} // namespace
