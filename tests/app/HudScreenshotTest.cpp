// The HUD in the window's picture: after a hit on the player the health bar's filled part, in the
// companion file and in the pixels, is the player's health over its maximum, and the small map is
// drawn in its corner.
#include "support/ChildProcess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>

using nlohmann::json;
using testing_support::Picture;
using testing_support::screenshotOf;
using testing_support::TempDir;

namespace {

bool green(const unsigned char* p) { return p[1] > 150 && p[0] < 130 && p[2] < 150; }

TEST(HudScreenshot, AfterAHitTheHealthBarIsFilledToHealthOverMaximumInTheFileAndInThePixels) {
    TempDir dir;
    Picture picture = screenshotOf(dir,
                                   testing_support::enterFreeRoom +
                                       "{\"op\":\"frames\",\"n\":150}\n"
                                       "{\"op\":\"hit\",\"path\":\"Player\",\"damage\":150,\"attacker\":\"Bot\"}\n",
                                   2, dir.file("hud.png"));
    ASSERT_TRUE(picture.pixels);
    auto bar = picture.item("bar", "Hud/HealthBar/Fill");
    ASSERT_TRUE(bar) << picture.drawn.dump();
    auto text = picture.item("text", "Hud/HealthBar/HealthText");
    ASSERT_TRUE(text) << "the points are drawn on the bar";
    int health = 0, maximum = 0;
    ASSERT_EQ(std::sscanf((*text)["text"].get<std::string>().c_str(), "%d / %d", &health, &maximum), 2) << *text;
    double expected = double(health) / maximum;
    EXPECT_LE(expected, 0.7 + 1e-9) << "the hit took 150 of 500";
    EXPECT_NEAR((*bar)["value"].get<double>(), expected, 0.02);

    // Along a row near the bar's top edge (above its text), the green part is the filled part.
    const json& rect = (*bar)["rect"];
    int x0 = int(rect[0]), x1 = int(rect[2]);
    int y = int(float(rect[1]) + (float(rect[3]) - float(rect[1])) * 0.12f);
    ASSERT_GT(x1 - x0, 100);
    ASSERT_TRUE(x0 >= 0 && x1 <= picture.width && y >= 0 && y < picture.height) << rect << " lies in the picture";
    int filled = 0;
    for (int x = x0; x < x1; ++x) filled += green(picture.at(x, y)) ? 1 : 0;
    EXPECT_NEAR(double(filled) / (x1 - x0), expected, 0.02);

    auto map = picture.item("minimap", "Hud/Minimap");
    ASSERT_TRUE(map) << picture.drawn.dump();
    EXPECT_LT(float((*map)["rect"][0]), float(picture.width) * 0.1f) << "the map stands in the top-left corner";
    EXPECT_LT(float((*map)["rect"][1]), float(picture.height) * 0.1f);
}

} // namespace
