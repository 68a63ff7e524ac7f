// The desktop window's pictures, taken off screen: what must be on them really is, not only a file.
#include "support/ChildProcess.h"
#include "support/Screenshot.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>

using testing_support::enterFreeRoom;
using testing_support::Picture;
using testing_support::runArena;
using testing_support::TempDir;

namespace {

// Each test's picture is kept in the build's screenshots/ folder too (the README shows two of them).
void keep(const std::string& png, const std::string& name) {
    std::filesystem::path kept = std::filesystem::path(ARENA_TEST_HELPERS) / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(kept, ignored);
    std::filesystem::copy_file(png, kept / (name + ".png"), std::filesystem::copy_options::overwrite_existing, ignored);
}

Picture screenshot(const TempDir& dir, const std::string& commands, int frames, const std::string& name,
                   const std::vector<std::string>& more = {}) {
    std::string png = dir.file("shot.png");
    Picture picture = testing_support::screenshotOf(dir, commands, frames, png, more);
    keep(png, name);
    return picture;
}

TEST(WindowScreenshot, TheBootSceneShowsItsLoadingTextAndBar) {
    TempDir dir;
    Picture picture = screenshot(dir, "", 8, "boot");
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.width, 1920); // the default screen
    EXPECT_EQ(picture.height, 1080);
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
    // Under the title, the slide shown is the kept picture of an arena: many colours, not a plain fill.
    auto slide = std::find_if(picture.drawn.begin(), picture.drawn.end(), [](const auto& each) {
        return each["path"].template get<std::string>().starts_with("LoadingScreen/Background");
    });
    ASSERT_NE(slide, picture.drawn.end()) << picture.drawn.dump();
    EXPECT_TRUE(slide->value("picture", "").starts_with("slide/")) << slide->dump();
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < picture.height / 3; y += 2)
        for (int x = 0; x < picture.width; x += 2) {
            const unsigned char* p = picture.at(x, y);
            colours.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    std::sort(colours.begin(), colours.end());
    EXPECT_GE(std::unique(colours.begin(), colours.end()) - colours.begin(), 64) << "the slide is a plain colour";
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
    // Those the window has room for: its first row of five cards, less the owned first pistol's.
    EXPECT_GE(prices, 4) << "the open pistol list shows its prices";
}

// The account panel is the game's own dialog: nothing of it is drawn outside it, as an inspector's
// window of its fields' labels once was over the menu's corner; only F1 shows such windows.
TEST(WindowScreenshot, TheAccountPanelDrawsItsFieldsInsideItsDialogAndNoInspectorWindow) {
    TempDir dir;
    Picture picture = screenshot(dir,
                                 "{\"op\":\"until\",\"scene\":1,\"max\":600}\n"
                                 "{\"op\":\"click\",\"path\":\"Canvas/OpenAccount\"}\n",
                                 3, "account", {"--size", "1280x720"});
    ASSERT_TRUE(picture.pixels);
    auto dialog = picture.item("image", "Canvas/AccountPanel/Frame");
    ASSERT_TRUE(dialog) << picture.drawn.dump();
    const auto& box = (*dialog)["rect"];
    int inside = 0;
    for (const auto& each : picture.drawn) {
        std::string path = each["path"];
        if (!path.starts_with("Canvas/AccountPanel/")) continue;
        const auto& rect = each["rect"];
        bool within = rect[0] >= box[0] && rect[1] >= box[1] && rect[2] <= box[2] && rect[3] <= box[3];
        EXPECT_TRUE(within) << each.dump() << " outside the dialog " << box.dump();
        inside += within;
    }
    EXPECT_GE(inside, 9) << "the frame, its title, three captions, three fields and Back";
    EXPECT_EQ(std::count_if(picture.drawn.begin(), picture.drawn.end(),
                            [](const auto& each) { return each["path"] == "Canvas/AccountPanel"; }),
              1)
        << "the panel's shade over the menu is drawn once, by itself";
}

} // namespace

namespace {

// A window nobody could see is not opened: SDL would fall back to its offscreen driver and run unseen.
TEST(WindowScreenshot, PlayWithoutADisplayOrAScreenshotSaysSoAndExitsOne) {
    auto result = testing_support::runProcess(
        {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", ARENA_BINARY, "play", "--profile", ":memory:"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no display can be reached"), std::string::npos) << result.err;
}

TEST(WindowScreenshot, AMatchShowsThePlayerFromBehindInTheLowerMiddleAndALivingBotAhead) {
    TempDir dir;
    Picture picture = screenshot(dir, enterFreeRoom + "{\"op\":\"frames\",\"n\":250}\n", 3, "match");
    ASSERT_TRUE(picture.pixels);
    auto player = picture.item("character", "Player");
    ASSERT_TRUE(player) << picture.drawn.dump();
    const auto& rect = (*player)["rect"];
    float middleX = (float(rect[0]) + float(rect[2])) * 0.5f, middleY = (float(rect[1]) + float(rect[3])) * 0.5f;
    EXPECT_GT(middleX, float(picture.width) * 0.35f) << rect.dump();
    EXPECT_LT(middleX, float(picture.width) * 0.65f) << rect.dump();
    EXPECT_GT(middleY, float(picture.height) * 0.5f) << rect.dump();
    EXPECT_EQ((*player)["side"], 0);
    // The player wears its equipped skin; its side's blue stays on the shoulders.
    EXPECT_GT(picture.pixelsLeaningTo(rect, 2), 400) << "the player's side is blue";
    int bots = 0;
    int walls = 0;
    for (const auto& each : picture.drawn) {
        if (each["kind"] == "wall") ++walls;
        if (each["kind"] != "character" || each["path"] == "Player" || !each["alive"].get<bool>() ||
            !each["seen"].get<bool>())
            continue;
        ++bots;
        EXPECT_EQ(each["side"], 1);
        // The side's colour is on the torso and shoulders: a bot whose legs alone reach into the picture shows none.
        bool torsoShows = std::any_of(each["parts"].begin(), each["parts"].end(),
                                      [](const auto& part) { return part["part"] == "torso" && part.contains("rect"); });
        if (torsoShows) {
            EXPECT_GT(picture.pixelsLeaningTo(each["rect"], 0), 10) << "a bot's side is red: " << each.dump();
        }
    }
    EXPECT_GE(bots, 1) << picture.drawn.dump();
    EXPECT_GE(walls, 1);
    for (const auto& each : picture.drawn)
        EXPECT_FALSE(each["kind"] == "tracer" && each["path"] == "Player") << "nobody fired for the player";
}

// The world drawn at half the resolution each way, stretched over the screen: the same match, its
// figures where they were, while the screens over it (the Give up and Settings buttons) keep
// every pixel of the full-resolution picture.
TEST(WindowScreenshot, AtHalfTheRenderScaleTheWorldIsCoarserAndTheHudIsUntouched) {
    TempDir dir;
    const std::string commands = enterFreeRoom + "{\"op\":\"frames\",\"n\":250}\n";
    Picture full = screenshot(dir, commands, 3, "match-full-scale");
    Picture half = screenshot(dir, commands, 3, "match-half-scale", {"--render-scale", "0.5"});
    ASSERT_TRUE(full.pixels && half.pixels);
    auto player = half.item("character", "Player");
    ASSERT_TRUE(player) << half.drawn.dump();
    EXPECT_GT(half.pixelsLeaningTo((*player)["rect"], 2), 400) << "the player's side is blue";
    EXPECT_GT(half.pixelsDifferingFrom(full, (*player)["rect"]), 50) << "the world is drawn coarser";
    for (const char* path : {"RoomController/OnQuit", "SettingsCanvas/Configuracoes/OpenConfig"}) {
        std::optional<nlohmann::json> widget;
        for (const auto& each : full.drawn)
            if (each["path"] == path) widget = each;
        ASSERT_TRUE(widget) << path;
        const auto& r = (*widget)["rect"];
        nlohmann::json inner = {float(r[0]) + 6, float(r[1]) + 6, float(r[2]) - 6, float(r[3]) - 6};
        EXPECT_EQ(half.pixelsDifferingFrom(full, inner), 0) << path << " " << r.dump();
    }
    auto refused = runArena({"play", "--profile", ":memory:", "--screenshot", dir.file("x.png"), "--render-scale", "0"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("is not from 0.25 to 1"), std::string::npos) << refused.err;
}

// With --autoplay the player's brain fights the match the commands entered from its first frame,
// in the commands' own frames as in the window's: it has killed by the picture, and the shot that
// lands a hit of its (the hit marker shows) is drawn.
TEST(WindowScreenshot, AnAutoplayedMatchShowsThePlayersKillsAndOwnShots) {
    TempDir dir;
    Picture picture =
        screenshot(dir,
                   enterFreeRoom + "{\"op\":\"frames\",\"n\":1000}\n"
                                   "{\"op\":\"until\",\"path\":\"Hud/Crosshair/HitMarker\",\"active\":true,\"max\":3000}\n",
                   3, "autoplay", {"--autoplay"});
    ASSERT_TRUE(picture.pixels);
    auto kills = picture.item("text", "Hud/MatchTally/KillsText");
    ASSERT_TRUE(kills) << picture.drawn.dump();
    EXPECT_NE((*kills)["text"], "0") << "the player stood at its spawn through the commands' frames";
    int playerShots = 0;
    for (const auto& each : picture.drawn) playerShots += each["kind"] == "tracer" && each["path"] == "Player";
    EXPECT_GE(playerShots, 1) << picture.drawn.dump();
}

// The player turned to the south wall, a few steps behind, and firing at it: every tracer ends
// where its shot met something, and none goes on beyond the arena's walls.
TEST(WindowScreenshot, AShotAtAWallEndsItsTracerAtTheWall) {
    TempDir dir;
    Picture picture =
        screenshot(dir,
                   "{\"op\":\"setpref\",\"key\":\"SENSIBILIDADE\",\"type\":\"float\",\"value\":1}\n" + enterFreeRoom +
                       "{\"op\":\"frames\",\"n\":60}\n"
                       "{\"op\":\"axis\",\"axis\":\"Mouse X\",\"value\":180}\n"
                       "{\"op\":\"frames\",\"n\":1}\n"
                       "{\"op\":\"axis\",\"axis\":\"Mouse X\",\"value\":0}\n"
                       "{\"op\":\"key\",\"key\":\"Fire\",\"held\":true}\n",
                   2, "tracer");
    ASSERT_TRUE(picture.pixels);
    constexpr float wallFace = 18.0f; // the inner faces of the first arena's walls
    int atTheWall = 0;
    for (const auto& each : picture.drawn) {
        if (each["kind"] != "tracer") continue;
        const auto& end = each["worldEnd"];
        if (float(end[1]) < 3.0f) { // below the walls' top nothing passes them
            EXPECT_LE(std::abs(float(end[0])), wallFace + 0.01f) << each.dump();
            EXPECT_LE(std::abs(float(end[2])), wallFace + 0.01f) << each.dump();
        }
        if (each["text"] == "blocked" && std::abs(float(end[2]) - wallFace) < 0.01f) {
            ++atTheWall;
            EXPECT_TRUE(each["screenEnd"].is_array()) << each.dump();
        }
    }
    EXPECT_GE(atTheWall, 1) << picture.drawn.dump();
}

// The dressed preview in the menu, with one setting changed before the menu is built.
Picture preview(const std::string& key, const std::string& type, const std::string& value, const std::string& name) {
    TempDir dir;
    return screenshot(dir,
                      "{\"op\":\"setpref\",\"key\":\"" + key + "\",\"type\":\"" + type + "\",\"value\":" + value +
                          "}\n{\"op\":\"until\",\"scene\":1,\"max\":600}\n{\"op\":\"frames\",\"n\":2}\n",
                      3, name);
}

TEST(WindowScreenshot, ThePreviewShowsTheEquippedSkinAndRifle) {
    struct Pair {
        const char* what;
        const char* key;
        const char* type;
        std::string first, second;
    };
    const Pair pairs[] = {{"skins", "SKIN", "string", "\"A00\"", "\"A05\""}, {"rifles", "RIFLEATIVA", "int", "0", "1"}};
    for (const Pair& pair : pairs) {
        Picture first = preview(pair.key, pair.type, pair.first, std::string("preview-") + pair.what + "-first");
        Picture second = preview(pair.key, pair.type, pair.second, std::string("preview-") + pair.what + "-second");
        ASSERT_TRUE(first.pixels && second.pixels);
        auto slot = first.item("character", "Canvas/Shops/ShopMenu/Character");
        ASSERT_TRUE(slot) << first.drawn.dump();
        EXPECT_EQ((*slot)["preview"], true);
        EXPECT_GT(first.pixelsDifferingFrom(second, (*slot)["rect"]), 150) << pair.what;
    }
}

} // namespace

namespace {

// How much the colour changes from a pixel to the next one on its right and the one below, on
// average over the rectangle: a plain face changes only at its edges, a pattern all over.
double texture(const Picture& picture, const nlohmann::json& rect) {
    int x0 = std::max(0, int(rect[0].get<float>())), y0 = std::max(0, int(rect[1].get<float>()));
    int x1 = std::min(picture.width - 1, int(rect[2].get<float>())), y1 = std::min(picture.height - 1, int(rect[3].get<float>()));
    double sum = 0.0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(picture.at(x, y)[c]) - int(picture.at(x + 1, y)[c])) +
                       std::abs(int(picture.at(x, y)[c]) - int(picture.at(x, y + 1)[c]));
    return count ? sum / double(count) : 0.0;
}

} // namespace

// The five rooms are five places: their pictures differ in colour, their walls carry a pattern
// (twice the variation of the same wall drawn plain), and each shows props of its kind.
TEST(WindowScreenshot, EveryArenaIsAPlaceOfItsOwnColourTextureAndProps) {
    const char* places[] = {"arena-yard", "arena-warehouse", "arena-harbor", "arena-refinery", "arena-citadel"};
    const int scenes[] = {2, 2, 3, 3, 2};
    TempDir plain; // the built-in rooms with every surface plain
    std::string rooms = scenes::builtInContentFiles().rooms.text;
    std::ofstream(plain.file("rooms.toml")) << std::regex_replace(rooms, std::regex("pattern = \"[a-z]+\""), "pattern = \"plain\"");
    std::vector<std::array<double, 3>> means;
    for (int room = 0; room < 5; ++room) {
        SCOPED_TRACE(places[room]);
        std::string commands = R"({"op":"setpref","key":"COINS","type":"int","value":100000})"
                               "\n" R"({"op":"until","scene":1,"max":600})"
                               "\n" R"({"op":"click","path":"Canvas/RoomMenu/OpenRooms"})"
                               "\n" R"({"op":"click","path":"Canvas/RoomMenu/RoomsPanel/Room)" + std::to_string(room) +
                               "\"}\n" R"({"op":"until","scene":)" + std::to_string(scenes[room]) + R"(,"max":600})"
                               "\n" R"({"op":"frames","n":20})" "\n";
        TempDir dir, plainDir;
        Picture picture = screenshot(dir, commands, 2, places[room], {"--size", "1280x720"});
        Picture plainPicture = testing_support::screenshotOf(plainDir, commands, 2, plainDir.file("plain.png"),
                                                             {"--size", "1280x720", "--content", plain.path()});
        ASSERT_TRUE(picture.pixels && plainPicture.pixels);
        std::array<double, 3> mean{};
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                for (int c = 0; c < 3; ++c) mean[std::size_t(c)] += picture.at(x, y)[c];
        for (double& channel : mean) channel /= double(picture.width) * picture.height;
        means.push_back(mean);

        const nlohmann::json* widest = nullptr;
        auto area = [](const nlohmann::json& r) { return (r[2].get<float>() - r[0].get<float>()) * (r[3].get<float>() - r[1].get<float>()); };
        int props = 0;
        for (const auto& item : picture.drawn) {
            if (item["kind"] == "wall" && (!widest || area(item["rect"]) > area((*widest)["rect"]))) widest = &item;
            props += item["kind"] == "prop";
        }
        ASSERT_NE(widest, nullptr);
        EXPECT_GT(texture(picture, (*widest)["rect"]), 1.5 * texture(plainPicture, (*widest)["rect"]))
            << "the widest wall in sight varies little more than a plain one";
        EXPECT_GT(props, 10);
    }
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            double apart = 0;
            for (std::size_t c = 0; c < 3; ++c) apart += std::abs(means[a][c] - means[b][c]);
            EXPECT_GT(apart, 6.0) << places[a] << " and " << places[b] << " look alike";
        }
}
