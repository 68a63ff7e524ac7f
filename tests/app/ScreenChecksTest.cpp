// Every screen a player meets (the menu, a shop, the room cards, a match and its dialogs), at the
// phone sizes the game is made for (16:9, 5:3, 20:9, 4:3), and at real phones' and a tablet's
// pixels and pixel ratios, where sizes count in points (CSS pixels): each control shown lies wholly on the
// screen, no two shown controls cover each other (unless a scroll view clips one), none is too small
// to tap, no label reads as an object's name, no text is drawn too small to read, leaves the button
// or image it is written on or runs into a text beside it, and what FILE.json says is drawn is in the picture.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

using nlohmann::json;
using testing_support::TempDir;

namespace {

struct Size {
    int width, height;
    float pixelRatio = 1.0f; // pixels a point
};
// A mid phone (915x412 points at 2.625), a tall one (844x390 at 3), a small dense one (740x360 at 4)
// and a tablet (1024x768 at 2) follow the screens laid out by reference pixels.
constexpr Size sizes[] = {{1280, 720}, {800, 480}, {2400, 1080}, {1024, 768},
                          {2401, 1081, 2.625f}, {2532, 1170, 3.0f}, {2960, 1440, 4.0f}, {2048, 1536, 2.0f}};

// The driver commands that bring each screen up, after the menu has started.
struct Screen {
    const char* name;
    std::vector<std::string> commands;
};
std::vector<Screen> screens() {
    std::vector<std::string> inMatch{R"({"op":"until","scene":1,"max":600})", R"({"op":"frames","n":2})",
                                     R"({"op":"click","path":"Canvas/RoomMenu/OpenRooms"})",
                                     R"({"op":"click","path":"Canvas/RoomMenu/RoomsPanel/Room0"})",
                                     R"({"op":"until","scene":2,"max":600})", R"({"op":"frames","n":20})"};
    auto plus = [&](std::vector<std::string> more) {
        std::vector<std::string> all = inMatch;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    return {
        {"boot", {R"({"op":"frames","n":8})"}},
        {"menu", {R"({"op":"until","scene":1,"max":600})", R"({"op":"frames","n":2})"}},
        {"knife-nomoney", {R"({"op":"until","scene":1,"max":600})", R"({"op":"frames","n":2})",
                           R"({"op":"click","path":"Canvas/Shops/ShopMenu/OpenKnifeShop"})",
                           R"({"op":"click","path":"Canvas/Shops/KnifeShop/Items/K01/Panel/PanelBuy/OpenConfirm"})",
                           R"({"op":"click","path":"Canvas/Shops/KnifeShop/Items/K01/Panel/panelConfirm/Buy"})"}},
        {"rooms", {R"({"op":"until","scene":1,"max":600})", R"({"op":"frames","n":2})",
                   R"({"op":"click","path":"Canvas/RoomMenu/OpenRooms"})"}},
        {"rifles", {R"({"op":"until","scene":1,"max":600})", R"({"op":"frames","n":2})",
                    R"({"op":"click","path":"Canvas/Shops/ShopMenu/OpenRifleShop"})"}},
        {"match", inMatch},
        {"settings", plus({R"({"op":"click","path":"SettingsCanvas/Configuracoes/OpenConfig"})"})},
        {"giveup", plus({R"({"op":"click","path":"RoomController/OnQuit"})"})},
        {"summary", plus({R"({"op":"click","path":"RoomController/OnQuit"})", R"({"op":"click","path":"RoomController/GiveUpConfirm/Confirm"})", R"({"op":"frames","n":30})"})},
        // A level-up as a player reaches it: ten experience short of level 2, a kill, the summary's bar.
        {"levelup", [&] {
             std::vector<std::string> all = inMatch;
             all.insert(all.begin() + 2, R"({"op":"setfield","path":"PlayFabLoginController","component":"PlayFabLogin","field":"XP","value":990})");
             for (const char* each : {R"({"op":"hit","path":"Bot","damage":100000,"attacker":"Player"})",
                                      R"({"op":"click","path":"RoomController/OnQuit"})",
                                      R"({"op":"click","path":"RoomController/GiveUpConfirm/Confirm"})",
                                      R"({"op":"frames","n":30})"})
                 all.push_back(each);
             return all;
         }()},
        {"nocoin", plus({R"({"op":"click","path":"RoomController/OnQuit"})", R"({"op":"click","path":"RoomController/GiveUpConfirm/Confirm"})",
                         R"({"op":"setactive","path":"RoomController/NoCoin","active":true})"})},
    };
}

struct Shot {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    json file;

    // How many pixels of the rectangle differ from its first one: something is drawn there.
    int variedPixelsIn(float x0, float y0, float x1, float y1) const {
        int varied = 0;
        int left = std::max(0, int(x0)), top = std::max(0, int(y0));
        const unsigned char* first = pixels.get() + 4 * (top * width + left);
        for (int y = top; y < std::min(height, int(y1)); ++y)
            for (int x = left; x < std::min(width, int(x1)); ++x) {
                const unsigned char* p = pixels.get() + 4 * (y * width + x);
                if (std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 30) ++varied;
            }
        return varied;
    }
};

Shot take(const TempDir& dir, const Screen& screen, Size size) {
    std::string commands = dir.file(std::string(screen.name) + ".jsonl");
    std::ofstream out(commands);
    for (const auto& line : screen.commands) out << line << '\n';
    out.close();
    std::string png = dir.file(std::string(screen.name) + ".png");
    auto result = testing_support::runArena({"play", "--profile", ":memory:", "--screenshot", png, "--frames", "2",
                                             "--commands", commands, "--size",
                                             std::to_string(size.width) + "x" + std::to_string(size.height),
                                             "--pixel-ratio", std::to_string(size.pixelRatio)});
    EXPECT_EQ(result.exitCode, 0) << screen.name << ": " << result.err;
    if (size.width == 1280) { // the README shows these
        std::filesystem::path kept = std::filesystem::path(ARENA_TEST_HELPERS) / "screenshots";
        std::error_code ignored;
        std::filesystem::create_directories(kept, ignored);
        std::filesystem::copy_file(png, kept / (std::string(screen.name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    Shot shot;
    int channels = 0;
    shot.pixels.reset(stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 4));
    std::ifstream list(png + ".json");
    shot.file = json::parse(list, nullptr, false);
    return shot;
}

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return std::min(x1, o.x1) > std::max(x0, o.x0) + 0.5f && std::min(y1, o.y1) > std::max(y0, o.y0) + 0.5f; }
};

// What of the item shows: its rectangle within the scroll view that clips it.
Box shown(const json& item) {
    Box box{item["rect"][0], item["rect"][1], item["rect"][2], item["rect"][3]};
    if (item.contains("clip")) {
        const json& c = item["clip"];
        box = {std::max(box.x0, float(c[0])), std::max(box.y0, float(c[1])), std::min(box.x1, float(c[2])),
               std::min(box.y1, float(c[3]))};
    }
    return box;
}

// The smallest text a player reads on a phone, in the canvas's reference pixels (1920x1080): on an
// 800x480 screen about 10 pixels.
constexpr float smallestText = 24.0f;
// The narrowest control a fingertip hits without missing, in reference pixels (on 800x480 about 26).
constexpr float smallestControl = 60.0f;
// On a screen whose pixel ratio is known, in points: a fingertip's 7 mm and a text of about 2 mm.
constexpr float smallestControlPoints = 44.0f;
constexpr float smallestTextPoints = 12.0f;

// How many screen pixels a reference pixel is at this size (the canvases match width and height alike).
float canvasScale(Size size) { return std::sqrt(float(size.width) / 1920.0f * float(size.height) / 1080.0f); }
// The least size on the screen, in pixels, of a text and of a control's short side.
float leastText(Size size) {
    return size.pixelRatio > 1.0f ? smallestTextPoints * size.pixelRatio : smallestText * canvasScale(size);
}
float leastControl(Size size) {
    return size.pixelRatio > 1.0f ? smallestControlPoints * size.pixelRatio : smallestControl * canvasScale(size);
}

bool outOfSight(const json& item) {
    if (!item.contains("clip")) return false;
    Box box = shown(item);
    return box.x1 <= box.x0 || box.y1 <= box.y0;
}

// A name that is also a word a label may read ("Price", "Close"): one capital and small letters after it.
// A name of joined words or with figures ("OpenConfirm", "Room0") is what a label missing its words shows.
bool plainWord(const std::string& name) {
    return name.size() > 1 && std::isupper(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::islower(c); });
}

// The drawn box (a button's or an image's) of the nearest object above the item's; nullptr for none.
const json* drawnParentOf(const json& item, const json& items) {
    std::string path = item["path"];
    for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/')) {
        path.resize(slash);
        for (const auto& other : items)
            if (other["path"] == path && (other["kind"] == "button" || other["kind"] == "image")) return &other;
    }
    return nullptr;
}

std::string parentPath(const json& item) {
    std::string path = item["path"];
    return path.substr(0, path.rfind('/'));
}

bool inside(const Box& inner, const json& rect) {
    constexpr float slack = 1.0f; // rounding of the layout
    return inner.x0 >= float(rect[0]) - slack && inner.y0 >= float(rect[1]) - slack && inner.x1 <= float(rect[2]) + slack &&
           inner.y1 <= float(rect[3]) + slack;
}

// Checks one picture; answers the faults found, one a line.
std::vector<std::string> faultsOf(const Shot& shot, Size size) {
    std::vector<std::string> faults;
    if (!shot.pixels || !shot.file.is_object()) return {"no picture or no FILE.json"};
    if (shot.file["screen"] != json::array({size.width, size.height})) faults.push_back("screen " + shot.file["screen"].dump());
    std::set<std::string> names;
    for (const auto& item : shot.file["items"]) {
        std::istringstream path(item["path"].get<std::string>());
        for (std::string name; std::getline(path, name, '/');)
            if (!plainWord(name)) names.insert(name);
    }
    std::vector<const json*> controls;
    for (const auto& item : shot.file["items"]) {
        std::string what = item["kind"].get<std::string>() + " " + item["path"].get<std::string>();
        for (const char* field : {"label", "text"})
            if (names.contains(item[field].get<std::string>()))
                faults.push_back(what + " reads an object's name: " + item[field].dump());
        if (item.contains("size") && !outOfSight(item) && item["size"].get<float>() < leastText(size) - 0.5f)
            faults.push_back(what + " is too small to read: " + item["size"].dump() + " px");
        if (item["kind"] == "text" && !outOfSight(item))
            if (const json* parent = drawnParentOf(item, shot.file["items"]); parent && !inside(shown(item), (*parent)["rect"]))
                faults.push_back(what + " leaves its " + (*parent)["kind"].get<std::string>() + " " + (*parent)["rect"].dump());
        if (!item["interactable"].get<bool>()) continue;
        const json& rect = item["rect"];
        if (std::min(float(rect[2]) - float(rect[0]), float(rect[3]) - float(rect[1])) < leastControl(size) - 0.5f)
            faults.push_back(what + " is too small to tap: " + rect.dump());
        Box box = shown(item);
        if (box.x0 < 0 || box.y0 < 0 || box.x1 > float(size.width) || box.y1 > float(size.height))
            faults.push_back(what + " is not wholly on the screen: " + item["rect"].dump());
        else if (shot.variedPixelsIn(box.x0, box.y0, box.x1, box.y1) < 20)
            faults.push_back(what + " is not in the picture");
        controls.push_back(&item);
    }
    std::vector<const json*> texts;
    for (const auto& item : shot.file["items"])
        if (item["kind"] == "text" && !item["text"].get<std::string>().empty() && !outOfSight(item)) texts.push_back(&item);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (parentPath(*texts[i]) == parentPath(*texts[j]) && shown(*texts[i]).overlaps(shown(*texts[j])))
                faults.push_back("texts " + (*texts[i])["path"].get<std::string>() + " and " + (*texts[j])["path"].get<std::string>() + " overlap");
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const json& a = *controls[i];
            const json& b = *controls[j];
            if (a.contains("clip") || b.contains("clip")) continue;
            if (shown(a).overlaps(shown(b)))
                faults.push_back(a["path"].get<std::string>() + " and " + b["path"].get<std::string>() + " overlap");
        }
    return faults;
}

// A picture of 200x100 pixels, dark but for a bright patch over (0,0)-(100,50), and its list.
Shot fabricated(json items) {
    Shot shot;
    shot.width = 200;
    shot.height = 100;
    auto* pixels = static_cast<unsigned char*>(std::malloc(200 * 100 * 4));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            unsigned char shade = (x < 100 && y < 50 && (x + y) % 3 == 0) ? 250 : 20;
            std::fill_n(pixels + 4 * (y * 200 + x), 4, shade);
        }
    shot.pixels.reset(pixels);
    shot.file = {{"screen", {200, 100}}, {"items", std::move(items)}};
    return shot;
}

json control(const char* path, std::vector<float> rect, const char* label = "Go") {
    return {{"kind", "button"}, {"path", path}, {"text", ""}, {"rect", rect}, {"label", label}, {"interactable", true}};
}

json line(const char* path, std::vector<float> rect) {
    return {{"kind", "text"}, {"path", path}, {"text", "Go"}, {"rect", rect}, {"label", ""}, {"interactable", false}, {"size", 20.0f}};
}

TEST(ScreenCheckRules, FindEachKindOfFault) {
    struct Case {
        const char* what;
        json items;
        std::string fault; // "" for none
    };
    json clipped = control("A/List/B", {30, 10, 60, 40});
    clipped["clip"] = {0, 0, 50, 50};
    json small = {{"kind", "text"}, {"path", "A/Line"}, {"text", "Range 2 m"}, {"rect", {0, 0, 60, 10}},
                  {"label", ""}, {"interactable", false}, {"size", 1.0f}}; // at 200x100, 24 reference pixels are 2.4
    json smallHidden = small;
    smallHidden["clip"] = {100, 0, 200, 100};
    const std::vector<Case> cases{
        {"two controls apart", json::array({control("A/B", {0, 0, 40, 40}), control("A/C", {50, 0, 90, 40})}), ""},
        {"a control past the edge", json::array({control("A/B", {0, 0, 40, 40}), control("A/C", {150, 60, 210, 90})}),
         "A/C is not wholly on the screen"},
        {"two controls over each other", json::array({control("A/B", {0, 0, 40, 40}), control("A/C", {30, 10, 60, 40})}),
         "A/B and A/C overlap"},
        {"a scrolled control under another", json::array({control("A/B", {0, 0, 40, 40}), clipped}), ""},
        {"a label that is a name", json::array({control("A/OpenB", {0, 0, 40, 40}, "OpenB")}), "reads an object's name"},
        {"a label that is a word and a name", json::array({control("A/Close", {0, 0, 40, 40}, "Close")}), ""},
        {"a control not in the picture", json::array({control("A/B", {120, 60, 190, 95})}), "A/B is not in the picture"},
        {"a small text", json::array({small}), "A/Line is too small to read"},
        {"a small control", json::array({control("A/B", {0, 0, 40, 3})}), "A/B is too small to tap"},
        {"a text inside its button", json::array({control("A/B", {0, 0, 40, 40}), line("A/B/Words", {4, 4, 36, 36})}), ""},
        {"a text past its button", json::array({control("A/B", {0, 0, 40, 40}), line("A/B/Words", {4, 4, 60, 36})}),
         "text A/B/Words leaves its button"},
        {"a small text scrolled out of sight", json::array({smallHidden}), ""},
        {"two lines of one card apart", json::array({line("A/Card/Fee", {0, 60, 90, 80}), line("A/Card/Bots", {0, 40, 90, 60})}), ""},
        {"two lines of one card over each other", json::array({line("A/Card/Fee", {0, 50, 90, 80}), line("A/Card/Bots", {0, 40, 90, 60})}),
         "texts A/Card/Fee and A/Card/Bots overlap"},
        {"lines of two panels over each other", json::array({line("A/Dialog/Title", {0, 50, 90, 80}), line("A/Card/Bots", {0, 40, 90, 60})}), ""},
    };
    for (const auto& test : cases) {
        std::vector<std::string> faults = faultsOf(fabricated(test.items), {200, 100});
        if (test.fault.empty()) {
            EXPECT_EQ(faults, std::vector<std::string>{}) << test.what;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << test.what;
        EXPECT_NE(faults[0].find(test.fault), std::string::npos) << test.what << ": " << faults[0];
    }
}

// On a dense screen the same pixels are fewer points: a button of 99 pixels is a fingertip's at a
// pixel ratio of 2 and too small at 3, a text of 30 pixels reads at 2 and not at 3.
TEST(ScreenCheckRules, MeasureInPointsWhereThePixelRatioIsKnown) {
    json button = control("A/B", {0, 0, 150, 99});
    json words = line("A/B/Words", {4, 4, 140, 60});
    words["size"] = 30.0f;
    for (float ratio : {2.0f, 3.0f}) {
        std::vector<std::string> faults = faultsOf(fabricated(json::array({button, words})), {200, 100, ratio});
        if (ratio == 2.0f) {
            EXPECT_EQ(faults, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(faults.size(), 2u);
        EXPECT_NE(faults[0].find("A/B is too small to tap"), std::string::npos) << faults[0];
        EXPECT_NE(faults[1].find("A/B/Words is too small to read"), std::string::npos) << faults[1];
    }
}

class ScreenChecks : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenChecks, EveryScreenFitsWithItsControlsApartAndLabelled) {
    TempDir dir;
    Size size = GetParam();
    for (const Screen& screen : screens()) {
            Shot shot = take(dir, screen, size);
            std::vector<std::string> faults = faultsOf(shot, size);
            std::string all;
            for (const auto& fault : faults) all += "\n  " + fault;
            EXPECT_TRUE(faults.empty()) << screen.name << " at " << size.width << "x" << size.height << ":" << all;
            int controls = 0;
            for (const auto& item : shot.file["items"]) controls += item["interactable"].get<bool>() ? 1 : 0;
            if (std::string(screen.name) != "boot") {
                EXPECT_GT(controls, 0) << screen.name << ": no control shown";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenChecks, ::testing::ValuesIn(sizes), [](const auto& param) {
    std::string name = std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
    if (param.param.pixelRatio > 1.0f) name += "at" + std::to_string(int(param.param.pixelRatio * 1000.0f + 0.5f));
    return name;
});

} // namespace
