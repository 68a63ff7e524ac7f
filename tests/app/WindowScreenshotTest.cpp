// The desktop window's pictures, taken off screen: what must be on them really is, not only a file.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

using testing_support::runArena;
using testing_support::TempDir;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    nlohmann::json drawn;

    // Pixels in the rectangle that stand out from the dark background: drawn text, a bar, a figure.
    int brightPixelsIn(const nlohmann::json& rect) const {
        int bright = 0;
        for (int y = int(rect[1]); y < int(rect[3]) && y < height; ++y)
            for (int x = int(rect[0]); x < int(rect[2]) && x < width; ++x) {
                const unsigned char* p = pixels.get() + 4 * (y * width + x);
                if (std::max({p[0], p[1], p[2]}) > 140) ++bright;
            }
        return bright;
    }
    std::optional<nlohmann::json> item(const std::string& kind, const std::string& path) const {
        for (const auto& each : drawn)
            if (each["kind"] == kind && each["path"] == path) return each;
        return std::nullopt;
    }
};

// Each test's picture is kept in the build's screenshots/ folder too (the README shows two of them).
void keep(const std::string& png, const std::string& name) {
    std::filesystem::path kept = std::filesystem::path(ARENA_TEST_HELPERS) / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(kept, ignored);
    std::filesystem::copy_file(png, kept / (name + ".png"), std::filesystem::copy_options::overwrite_existing, ignored);
}

Picture screenshot(const TempDir& dir, const std::string& commands, int frames, const std::string& name) {
    std::string commandFile = dir.file("commands.jsonl");
    std::ofstream(commandFile) << commands;
    std::string png = dir.file("shot.png");
    auto result = runArena({"play", "--profile", dir.file("F"), "--screenshot", png, "--frames", std::to_string(frames),
                            "--commands", commandFile});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    keep(png, name);
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 4));
    EXPECT_TRUE(picture.pixels) << "no picture at " << png;
    std::ifstream list(png + ".json");
    nlohmann::json file = nlohmann::json::parse(list, nullptr, false);
    EXPECT_EQ(file["screen"], nlohmann::json::array({picture.width, picture.height})) << file.dump();
    picture.drawn = file["items"];
    EXPECT_TRUE(picture.drawn.is_array());
    return picture;
}

TEST(WindowScreenshot, TheBootSceneShowsItsLoadingTextAndBar) {
    TempDir dir;
    Picture picture = screenshot(dir, "", 8, "boot");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    bool sawPercent = false;
    bool sawBar = false;
    for (const auto& each : picture.drawn) {
        if (each["kind"] == "text" && each["text"].get<std::string>().find('%') != std::string::npos) {
            sawPercent = true;
            EXPECT_GT(picture.brightPixelsIn(each["rect"]), 10) << each.dump();
        }
        if (each["kind"] == "image" && each["path"] == "LoadingScreen/ProgressBar") {
            sawBar = true;
            EXPECT_GT(picture.brightPixelsIn(each["rect"]), 20) << each.dump(); // the bar has grown
        }
    }
    EXPECT_TRUE(sawPercent) << picture.drawn.dump();
    EXPECT_TRUE(sawBar) << picture.drawn.dump();
}

TEST(WindowScreenshot, TheMenuWithAShopListOpenDrawsTheCoinsThePricesAndTheChineseName) {
    TempDir dir;
    Picture picture = screenshot(dir,
                                 "{\"op\":\"setpref\",\"key\":\"COINS\",\"type\":\"int\",\"value\":4321}\n"
                                 "{\"op\":\"until\",\"scene\":1,\"max\":600}\n"
                                 "{\"op\":\"frames\",\"n\":2}\n"
                                 "{\"op\":\"click\",\"path\":\"Canvas/Shops/ShopMenu/OpenPistolShop\"}\n",
                                 3, "menu");
    ASSERT_TRUE(picture.pixels);
    auto coins = picture.item("text", "Canvas/CoinDisplay");
    ASSERT_TRUE(coins) << picture.drawn.dump();
    EXPECT_EQ((*coins)["text"], "4321");
    EXPECT_GT(picture.brightPixelsIn((*coins)["rect"]), 20);
    auto name = picture.item("text", "Canvas/Username");
    ASSERT_TRUE(name);
    EXPECT_EQ((*name)["text"], "玩家");
    EXPECT_GT(picture.brightPixelsIn((*name)["rect"]), 20); // the font has the glyphs: not blank boxes
    int prices = 0;
    for (const auto& each : picture.drawn) {
        std::string path = each["path"];
        if (each["kind"] != "text" || path.rfind("Canvas/Shops/PistolShop/", 0) != 0) continue;
        if (path.size() < 6 || path.compare(path.size() - 6, 6, "/Valor") != 0) continue;
        ++prices;
        EXPECT_GT(picture.brightPixelsIn(each["rect"]), 10) << each.dump();
    }
    EXPECT_GE(prices, 5) << "the open pistol list shows its prices"; // those the window has room for
}

} // namespace

namespace {

TEST(WindowScreenshot, AMatchShowsTheArenaThePlayerAndABot) {
    TempDir dir;
    Picture picture = screenshot(dir,
                                 "{\"op\":\"frames\",\"n\":60}\n"
                                 "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/OpenRooms\"}\n"
                                 "{\"op\":\"click\",\"path\":\"Canvas/RoomMenu/RoomsPanel/Room0\"}\n"
                                 "{\"op\":\"frames\",\"n\":150}\n",
                                 3, "match");
    ASSERT_TRUE(picture.pixels);
    auto player = picture.item("character", "Player");
    ASSERT_TRUE(player) << picture.drawn.dump();
    EXPECT_GT(picture.brightPixelsIn((*player)["rect"]), 20);
    int bots = 0;
    int walls = 0;
    for (const auto& each : picture.drawn) {
        if (each["kind"] == "wall") ++walls;
        if (each["kind"] != "character" || each["path"] == "Player" || each["text"] == "dead") continue;
        ++bots;
        EXPECT_GT(picture.brightPixelsIn(each["rect"]), 10) << each.dump();
    }
    EXPECT_GE(bots, 1) << picture.drawn.dump();
    EXPECT_EQ(walls, 4);
}

} // namespace
