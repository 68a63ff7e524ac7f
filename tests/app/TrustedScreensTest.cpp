// What a player reads the screens by, at the four screen shapes the game is made for: a shop's
// window hides the menu behind it, each card shows its own item's picture, a knife tells its swing
// interval, coins are drawn as coins, the not-enough-coins dialog is framed and says what is
// missing and where free coins are, the room loading screen covers the menu with the room's name
// and a bar on its track, the match's HUD reads at a glance with the player clear of the
// crosshair, the level-up names the level and hides the summary under it, a buy confirmation's
// price starts at its coin, the room cards hide the menu, and the shops' raised buttons show their icons.
#include "profile/ItemCategory.h"
#include "scenes/content/GameContent.h"
#include "support/ChildProcess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::Picture;
using testing_support::TempDir;

namespace {

struct Shape {
    int width, height;
};
constexpr Shape shapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {800, 480}};

const std::string menuStarted = "{\"op\":\"until\",\"scene\":1,\"max\":600}\n{\"op\":\"frames\",\"n\":2}\n";
const std::string knifeShop = "Canvas/Shops/KnifeShop";

std::string click(const std::string& path) { return "{\"op\":\"click\",\"path\":\"" + path + "\"}\n"; }

struct Box {
    float x0, y0, x1, y1;
    Box(float left, float top, float right, float bottom) : x0(left), y0(top), x1(right), y1(bottom) {}
    explicit Box(const json& rect) : x0(rect[0]), y0(rect[1]), x1(rect[2]), y1(rect[3]) {}
    bool contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool contains(int x, int y) const { return float(x) >= x0 && float(x) < x1 && float(y) >= y0 && float(y) < y1; }
    float width() const { return x1 - x0; }
};

int difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The index in the list of what was drawn of the item of that kind and path; -1 when not drawn.
int indexOf(const Picture& picture, const std::string& kind, const std::string& path) {
    for (std::size_t i = 0; i < picture.drawn.size(); ++i)
        if (picture.drawn[i]["kind"] == kind && picture.drawn[i]["path"] == path) return int(i);
    return -1;
}

// Pixels of `window` (a margin in from its rounded edges) that nothing drawn over it covers and
// that differ, however faintly, from its own colour: what shows through it of what lies under it.
int pixelsShowingThrough(const Picture& picture, int window) {
    Box box(picture.drawn[window]["rect"]);
    std::vector<Box> over;
    for (std::size_t i = std::size_t(window) + 1; i < picture.drawn.size(); ++i) {
        Box drawn(picture.drawn[i]["rect"]);
        over.push_back({drawn.x0 - 2.0f, drawn.y0 - 2.0f, drawn.x1 + 2.0f, drawn.y1 + 2.0f}); // its smoothed edges
    }
    constexpr int margin = 14;
    const unsigned char* own = nullptr;
    int through = 0;
    for (int y = int(box.y0) + margin; y < int(box.y1) - margin && y < picture.height; ++y)
        for (int x = int(box.x0) + margin; x < int(box.x1) - margin && x < picture.width; ++x) {
            if (std::any_of(over.begin(), over.end(), [&](const Box& b) { return b.contains(x, y); })) continue;
            if (!own) own = picture.at(x, y);
            if (difference(picture.at(x, y), own) > 4) ++through;
        }
    return through;
}

bool gold(const unsigned char* p) { return p[0] > 180 && p[1] > 120 && p[2] < 110; }

// A coin is round: gold in its middle, not in the corners of its square.
std::string coinShapeFault(const Picture& picture, const json& item) {
    Box box(item["rect"]);
    float w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (!gold(picture.at(int(box.x0 + w * 0.5f), int(box.y0 + h * 0.5f)))) return "no gold in its middle";
    for (float fx : {0.1f, 0.9f})
        for (float fy : {0.1f, 0.9f})
            if (gold(picture.at(int(box.x0 + w * fx), int(box.y0 + h * fy)))) return "gold in a corner: a square";
    return "";
}

// The pictures at 1280x720 of these are kept in the build's screenshots/ folder (the README shows them).
constexpr const char* keptScreens[] = {"shop", "nomoney", "rooms", "loading", "combat", "playagain"};

Picture shot(const TempDir& dir, const std::string& name, const std::string& commands, Shape shape) {
    std::string png = dir.file(name + ".png");
    Picture picture = testing_support::screenshotOf(
        dir, commands, 2, png, {"--size", std::to_string(shape.width) + "x" + std::to_string(shape.height)});
    if (shape.width == 1280 && std::find(std::begin(keptScreens), std::end(keptScreens), name) != std::end(keptScreens)) {
        std::filesystem::path folder = std::filesystem::path(ARENA_TEST_HELPERS) / "screenshots";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::filesystem::copy_file(png, folder / (name + ".png"), std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    }
    return picture;
}

std::string at(Shape shape) { return " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height); }

void checkShop(const Picture& picture, Shape shape) {
    int window = indexOf(picture, "image", knifeShop);
    ASSERT_GE(window, 0) << picture.drawn.dump();
    EXPECT_EQ(pixelsShowingThrough(picture, window), 0) << "the menu shows through the shop's window" << at(shape);
    bool swing = false;
    int coins = 0;
    for (const auto& item : picture.drawn) {
        std::string text = item["text"];
        EXPECT_EQ(text.find("Fire interval"), std::string::npos) << "a knife has no fire interval" << at(shape);
        swing = swing || text.starts_with("Swing interval ");
        std::string path = item["path"];
        bool whole = !item.contains("clip") || Box(item["clip"]).contains(Box(item["rect"]));
        if (item["kind"] == "image" && path.ends_with("/CoinIcon") && whole) {
            ++coins;
            EXPECT_EQ(coinShapeFault(picture, item), "") << path << at(shape);
        }
    }
    EXPECT_TRUE(swing) << "the knives tell their swing interval" << at(shape);
    EXPECT_GE(coins, 2) << at(shape);
}

// A card's picture of its item or its room (not a coin or an icon beside a label).
bool cardPicture(const json& item) {
    if (!item.contains("picture")) return false;
    std::string name = item["picture"];
    return name.starts_with("item/") || name.starts_with("room/");
}

// How many colours the pixels of the box show, a few pixels in from its edges.
long coloursIn(const Picture& picture, const Box& box, int inset) {
    std::vector<std::uint32_t> colours;
    for (int y = int(box.y0) + inset; y < int(box.y1) - inset; ++y)
        for (int x = int(box.x0) + inset; x < int(box.x1) - inset; ++x) {
            const unsigned char* p = picture.at(x, y);
            colours.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    std::sort(colours.begin(), colours.end());
    return std::unique(colours.begin(), colours.end()) - colours.begin();
}

// The card pictures wholly in view: each names its item, shows more than a plain square (many
// colours: the item lit and shaded on its background), and differs from the next item's picture.
void checkCardPictures(const Picture& picture, Shape shape) {
    std::vector<std::pair<std::string, Box>> cards;
    for (const auto& item : picture.drawn) {
        bool whole = !item.contains("clip") || Box(item["clip"]).contains(Box(item["rect"]));
        if (item["kind"] == "image" && cardPicture(item) && whole) cards.emplace_back(item["picture"], Box(item["rect"]));
    }
    ASSERT_GE(cards.size(), 2u) << "the cards show their items' pictures" << at(shape);
    constexpr int inset = 4; // clear of the rounded corners
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& [name, box] = cards[i];
        EXPECT_GE(coloursIn(picture, box, inset), 24) << name << " is a plain square" << at(shape);
        if (i + 1 == cards.size()) continue;
        const auto& [nextName, next] = cards[i + 1];
        EXPECT_NE(name, nextName) << at(shape);
        int differing = 0, all = 0;
        for (int y = inset; y < int(std::min(box.y1 - box.y0, next.y1 - next.y0)) - inset; ++y)
            for (int x = inset; x < int(std::min(box.width(), next.width())) - inset; ++x, ++all)
                if (difference(picture.at(int(box.x0) + x, int(box.y0) + y), picture.at(int(next.x0) + x, int(next.y0) + y)) > 24)
                    ++differing;
        EXPECT_GT(differing, all / 50) << name << " and " << nextName << " look alike" << at(shape);
    }
}

// A knife's card picture shows a blade of steel and a darker handle, its length narrowing to a
// point at one end: not a plain bar of one colour and one thickness.
std::string knifeShapeFault(const Picture& picture, const Box& box) {
    constexpr int inset = 4;
    const unsigned char* background = picture.at(int(box.x0) + inset, int(box.y0) + inset);
    auto luma = [](const unsigned char* p) { return (3 * p[0] + 6 * p[1] + p[2]) / 10; };
    std::vector<std::pair<double, double>> points;
    int bright = 0, dark = 0;
    for (int y = int(box.y0) + inset; y < int(box.y1) - inset; ++y)
        for (int x = int(box.x0) + inset; x < int(box.x1) - inset; ++x) {
            const unsigned char* p = picture.at(x, y);
            if (difference(p, background) <= 60) continue;
            points.emplace_back(x, y);
            bright += luma(p) > luma(background) + 15; // lit steel
            dark += luma(p) < 80;
        }
    if (points.size() < 50) return "no knife";
    if (bright * 20 < int(points.size())) return "no steel blade";
    if (dark * 20 < int(points.size())) return "no dark handle";
    // Its length lies along the points' main axis; its thickness is their spread across it.
    double mx = 0, my = 0;
    for (auto [x, y] : points) mx += x, my += y;
    mx /= double(points.size()), my /= double(points.size());
    double xx = 0, yy = 0, xy = 0;
    for (auto [x, y] : points) xx += (x - mx) * (x - mx), yy += (y - my) * (y - my), xy += (x - mx) * (y - my);
    double angle = 0.5 * std::atan2(2.0 * xy, xx - yy), ax = std::cos(angle), ay = std::sin(angle);
    constexpr int bins = 20;
    double low = 1e9, high = -1e9;
    for (auto [x, y] : points) low = std::min(low, (x - mx) * ax + (y - my) * ay), high = std::max(high, (x - mx) * ax + (y - my) * ay);
    std::vector<double> least(bins, 1e9), most(bins, -1e9);
    for (auto [x, y] : points) {
        int bin = std::min(bins - 1, int(((x - mx) * ax + (y - my) * ay - low) / (high - low + 1e-9) * bins));
        double across = -(x - mx) * ay + (y - my) * ax;
        least[std::size_t(bin)] = std::min(least[std::size_t(bin)], across);
        most[std::size_t(bin)] = std::max(most[std::size_t(bin)], across);
    }
    std::vector<double> thickness;
    for (int bin = 0; bin < bins; ++bin) thickness.push_back(std::max(0.0, most[std::size_t(bin)] - least[std::size_t(bin)]) + 1.0);
    std::vector<double> sorted = thickness;
    std::sort(sorted.begin(), sorted.end());
    double middle = sorted[bins / 2];
    double point = std::min(thickness.front(), thickness.back());
    if (point > 0.6 * sorted.back() || point > 0.8 * middle) return "no point: a plain bar";
    return "";
}

// The title, the price and the balance beside their coins, the way to the free coins and the close
// button, inside the frame.
struct Nomoney {
    std::string dialog;
    const char* price;                       // the full price
    std::vector<std::string> toTheFreeCoins; // the button, and a line of text that tells of them
};

void checkNomoney(const Picture& picture, Shape shape, const Nomoney& expecting) {
    const std::string& dialog = expecting.dialog;
    auto frame = picture.item("image", dialog + "/Frame");
    ASSERT_TRUE(frame) << "the dialog has a frame" << at(shape);
    Box inside(frame->at("rect"));
    struct Expected {
        const char* kind;
        const char* path;
        const char* text; // nullptr: any
    };
    std::vector<Expected> expected{{"text", "/Title", "Not enough coins"},
                                   {"text", "/Valor", expecting.price},
                                   {"image", "/Valor/CoinIcon", nullptr},
                                   {"text", "/Have", "0"},
                                   {"button", expecting.toTheFreeCoins[0].c_str(), nullptr},
                                   {"button", "/Close", nullptr}};
    if (expecting.toTheFreeCoins.size() > 1) expected.push_back({"text", expecting.toTheFreeCoins[1].c_str(), nullptr});
    for (const Expected& each : expected) {
        auto item = picture.item(each.kind, dialog + each.path);
        ASSERT_TRUE(item) << each.path << at(shape);
        EXPECT_TRUE(inside.contains(Box(item->at("rect")))) << each.path << " lies outside the frame" << at(shape);
        if (each.text) {
            EXPECT_EQ(item->at("text"), each.text) << each.path << at(shape);
        }
    }
    auto free = picture.item("button", dialog + expecting.toTheFreeCoins[0]);
    EXPECT_TRUE(free && free->at("interactable").get<bool>()) << at(shape);
    // The price starts at its coin, not half a box away from it.
    Box price(picture.item("text", dialog + "/Valor")->at("rect"));
    Box coin(picture.item("image", dialog + "/Valor/CoinIcon")->at("rect"));
    EXPECT_LE(price.x0 - coin.x1, 0.03f * float(shape.width)) << at(shape);
}

// The room cards hide the menu under them, read "Free" on a room without a fee and stand in the middle.
void checkRooms(const Picture& picture, Shape shape) {
    int backdrop = indexOf(picture, "image", "Canvas/RoomMenu/RoomsPanel/Backdrop");
    ASSERT_GE(backdrop, 0) << picture.drawn.dump();
    EXPECT_EQ(pixelsShowingThrough(picture, backdrop), 0) << "the menu shows through the room cards' panel" << at(shape);
    auto fee = picture.item("text", "Canvas/RoomMenu/RoomsPanel/Room0/Fee");
    ASSERT_TRUE(fee) << at(shape);
    EXPECT_EQ(fee->at("text"), "Free") << at(shape);
    // The row stands in the middle of the screen, not at its left with a wide empty band on the right.
    auto first = picture.item("button", "Canvas/RoomMenu/RoomsPanel/Room0");
    auto last = picture.item("button", "Canvas/RoomMenu/RoomsPanel/Room" +
                                           std::to_string(scenes::builtInContent()->rooms.size() - 1));
    ASSERT_TRUE(first && last) << at(shape);
    float left = Box(first->at("rect")).x0, right = float(shape.width) - Box(last->at("rect")).x1;
    EXPECT_NEAR(left, right, 0.02f * float(shape.width)) << "the room cards stand off the middle" << at(shape);
}

void checkLoading(const Picture& picture, Shape shape) {
    const std::string screen = "Canvas/RoomMenu/LoadingScene";
    int cover = indexOf(picture, "image", screen);
    ASSERT_GE(cover, 0) << picture.drawn.dump();
    EXPECT_EQ(pixelsShowingThrough(picture, cover), 0) << "the menu shows through the loading screen" << at(shape);
    auto name = picture.item("text", screen + "/RoomName");
    ASSERT_TRUE(name) << at(shape);
    EXPECT_EQ(name->at("text"), "Training Yard");
    auto track = picture.item("image", screen + "/Track");
    auto percent = picture.item("text", screen + "/PercentText");
    ASSERT_TRUE(track && percent) << "the bar runs on a track with its percent" << at(shape);
    EXPECT_TRUE(Box(track->at("rect")).contains(Box(percent->at("rect")))) << "the percent is inside the bar" << at(shape);
}

// The level-up dialog hides the summary under it and names the level reached.
void checkLevelUp(const Picture& picture, Shape shape) {
    int frame = indexOf(picture, "image", "RoomController/LevelUpPanel/Frame");
    ASSERT_GE(frame, 0) << picture.drawn.dump();
    EXPECT_EQ(pixelsShowingThrough(picture, frame), 0) << "the summary shows through the level-up" << at(shape);
    auto level = picture.item("text", "RoomController/LevelUpPanel/NewLevel");
    ASSERT_TRUE(level) << "the level-up names the new level" << at(shape);
    EXPECT_EQ(level->at("text"), "Level 2") << at(shape); // reached by the kill that passed 1000
}

// How tall the text of that colour in the rectangle is drawn: the rows from the first to the last
// that hold a pixel of it (the letters' ink, not their box).
template <class Colour>
int inkHeight(const Picture& picture, const json& rect, Colour colour) {
    int first = -1, last = -1;
    for (int y = std::max(int(rect[1]), 0); y < int(rect[3]) && y < picture.height; ++y)
        for (int x = std::max(int(rect[0]), 0); x < int(rect[2]) && x < picture.width; ++x)
            if (colour(picture.at(x, y))) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

bool goldText(const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 140; }
bool whiteText(const unsigned char* p) { return std::min({p[0], p[1], p[2]}) > 205; }

// The first column from the left of the rectangle that holds a pixel of that colour; -1 when none does.
template <class Colour>
int inkLeft(const Picture& picture, const json& rect, Colour colour) {
    for (int x = std::max(int(rect[0]), 0); x < int(rect[2]) && x < picture.width; ++x)
        for (int y = std::max(int(rect[1]), 0); y < int(rect[3]) && y < picture.height; ++y)
            if (colour(picture.at(x, y))) return x;
    return -1;
}

bool overlaps(const Box& a, const Box& b) {
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

// A buy confirmation's price starts at its coin, not across the card from it; its buttons are
// the card's width.
void checkConfirm(const Picture& picture, Shape shape, const std::string& confirm) {
    auto coin = picture.item("image", confirm + "/Price/CoinIcon");
    auto valor = picture.item("text", confirm + "/Price/Valor");
    ASSERT_TRUE(coin && valor) << picture.drawn.dump();
    Box coinBox(coin->at("rect"));
    int ink = inkLeft(picture, valor->at("rect"), whiteText);
    ASSERT_GE(ink, 0) << "the price is drawn" << at(shape);
    EXPECT_LE(float(ink) - coinBox.x1, 0.5f * coinBox.width()) << "the price stands away from its coin" << at(shape);
    // Its buttons span the card, apart, their words at the size of the card's own buttons, not squeezed.
    Box card(picture.item("image", confirm)->at("rect"));
    std::vector<Box> buttons;
    for (const char* name : {"/Buy", "/Cancel"}) {
        auto button = picture.item("button", confirm + name);
        ASSERT_TRUE(button) << name << at(shape);
        Box box(button->at("rect"));
        EXPECT_GE(box.width(), 0.8f * card.width()) << name << " is a narrow button" << at(shape);
        EXPECT_GE(button->at("size").get<float>(), 0.6f * (box.y1 - box.y0) - 0.5f) << name << "'s words are squeezed" << at(shape);
        buttons.push_back(box);
    }
    EXPECT_FALSE(overlaps(buttons[0], buttons[1])) << at(shape);
}

// A match just after the player was hurt and killed a bot: the feed names "You" and the bot by its
// number, the ammunition stands over the fire button, the hurt flash leaves the controls untinted,
// the damage number is sized for the screen, and the player's figure stands clear of the crosshair.
void checkMatch(const Picture& picture, Shape shape) {
    auto line = picture.item("text", "Hud/KillFeed/Line0");
    ASSERT_TRUE(line) << picture.drawn.dump();
    EXPECT_TRUE(line->at("text").get<std::string>().starts_with("You > Bot ")) << line->at("text") << at(shape);
    // Read at a glance: the feed's capitals stand at least 2.2 % of the screen's height, the
    // reserve's infinity sign (as tall as a small letter) 1.2 %.
    EXPECT_GE(inkHeight(picture, line->at("rect"), goldText), int(0.022f * float(shape.height)))
        << "the kill feed's text is small" << at(shape);
    auto reserve = picture.item("text", "Hud/AmmoCounter/ReserveText");
    ASSERT_TRUE(reserve) << at(shape);
    EXPECT_GE(inkHeight(picture, reserve->at("rect"), whiteText), int(0.012f * float(shape.height)))
        << "the reserve's infinity sign is small" << at(shape);
    auto fire = picture.item("button", "TouchControlsCanvas/FireButton");
    auto ammo = picture.item("text", "Hud/AmmoCounter/MagazineText");
    ASSERT_TRUE(fire && ammo) << at(shape);
    Box fireBox(fire->at("rect")), ammoBox(ammo->at("rect"));
    float ammoMiddle = (ammoBox.x0 + ammoBox.x1) * 0.5f;
    EXPECT_TRUE(ammoMiddle > fireBox.x0 - fireBox.width() * 0.5f && ammoMiddle < fireBox.x1) << "beside Fire" << at(shape);
    EXPECT_LE(ammoBox.y1, fireBox.y0) << at(shape);
    EXPECT_LT(fireBox.y0 - ammoBox.y1, 0.15f * float(shape.height)) << "the ammunition is near Fire" << at(shape);
    auto aim = picture.item("button", "TouchControlsCanvas/AimButton");
    ASSERT_TRUE(aim) << at(shape);
    Box aimBox(aim->at("rect"));
    const unsigned char* middle = picture.at(int((aimBox.x0 + aimBox.x1) * 0.5f), int((aimBox.y0 + aimBox.y1) * 0.5f));
    EXPECT_GT(int(middle[2]), int(middle[0]) + 40) << "the hurt flash tints the blue aim button" << at(shape);
    bool number = false;
    for (const auto& item : picture.drawn)
        if (item["kind"] == "floating") {
            number = true;
            Box box(item["rect"]);
            EXPECT_GE(box.y1 - box.y0, 0.035f * float(shape.height)) << "a damage number too small" << at(shape);
        }
    EXPECT_TRUE(number) << "the hurt popped a damage number" << at(shape);
    auto player = picture.item("character", "Player");
    ASSERT_TRUE(player) << at(shape);
    for (const char* stroke : {"Hud/Crosshair/Horizontal", "Hud/Crosshair/Vertical"}) {
        auto item = picture.item("image", stroke);
        ASSERT_TRUE(item) << stroke << at(shape);
        EXPECT_FALSE(overlaps(Box(player->at("rect")), Box(item->at("rect"))))
            << "the player's figure is on the crosshair" << at(shape);
    }
}

// Each shop's open button is raised, with a picture of an item of its kind above its label, and the
// balance's coin is the kept picture of a coin.
void checkShopButtons(const Picture& picture, Shape shape) {
    for (const char* shop : {"KnifeShop", "PistolShop", "RifleShop", "SkinShop", "HelmetShop", "BeardShop", "AcessShop", "HairShop"}) {
        std::string path = std::string("Canvas/Shops/ShopMenu/Open") + shop;
        auto button = picture.item("button", path);
        auto icon = picture.item("image", path + "/Icon");
        ASSERT_TRUE(button && icon) << path << at(shape);
        EXPECT_EQ(icon->value("picture", ""), std::string("icon/") + shop) << at(shape);
        Box box(icon->at("rect")), around(button->at("rect"));
        EXPECT_TRUE(around.contains(box)) << path << at(shape);
        EXPECT_LT(box.y1, around.y0 + (around.y1 - around.y0) * 0.5f) << "the label has the lower half" << at(shape);
        EXPECT_GE(coloursIn(picture, box, 1), 12) << path << " shows no item" << at(shape);
        // Beside the icon and the label, the button's upper half is lighter than its lower: it is raised, not flat.
        auto luma = [&](float top, float bottom) {
            long sum = 0, count = 0;
            for (int y = int(around.y0 + (around.y1 - around.y0) * top); y < int(around.y0 + (around.y1 - around.y0) * bottom); ++y)
                for (int x = int(around.x0) + 3; x < int(around.x0 + around.width() * 0.08f) + 3; ++x, ++count) {
                    const unsigned char* p = picture.at(x, y);
                    sum += (3 * p[0] + 6 * p[1] + p[2]) / 10;
                }
            return count ? sum / count : 0;
        };
        EXPECT_GT(luma(0.15f, 0.45f), luma(0.55f, 0.85f) + 8) << path << " is drawn flat" << at(shape);
    }
    auto coin = picture.item("image", "Canvas/CoinDisplay/CoinIcon");
    ASSERT_TRUE(coin) << at(shape);
    EXPECT_EQ(coin->value("picture", ""), "icon/Coin") << at(shape);
    EXPECT_EQ(coinShapeFault(picture, *coin), "") << at(shape);
}

class TrustedScreens : public ::testing::TestWithParam<Shape> {};

TEST_P(TrustedScreens, ShopNotEnoughCoinsLoadingMatchAndLevelUpReadAsAPlayerExpects) {
    TempDir dir;
    Shape shape = GetParam();
    checkShopButtons(shot(dir, "menu", menuStarted, shape), shape);
    std::string openShop = menuStarted + click("Canvas/Shops/ShopMenu/OpenKnifeShop");
    Picture shop = shot(dir, "shop", openShop, shape);
    checkShop(shop, shape);
    checkCardPictures(shop, shape);
    for (const auto& item : shop.drawn)
        if (item["kind"] == "image" && cardPicture(item) &&
            (!item.contains("clip") || Box(item["clip"]).contains(Box(item["rect"])))) {
            EXPECT_EQ(knifeShapeFault(shop, Box(item["rect"])), "") << item["picture"] << at(shape);
        }
    checkCardPictures(shot(dir, "helmets", menuStarted + click("Canvas/Shops/ShopMenu/OpenHelmetShop"), shape), shape);
    const auto& knife = scenes::builtInContent()->items(profile::Category::Knife).items[1];
    const std::string card = knifeShop + "/Items/" + knife.code + "/Panel", price = std::to_string(knife.Valor);
    checkConfirm(shot(dir, "confirm", openShop + click(card + "/PanelBuy/OpenConfirm"), shape), shape,
                 card + "/panelConfirm");
    checkNomoney(shot(dir, "nomoney", openShop + click(card + "/PanelBuy/OpenConfirm") + click(card + "/panelConfirm/Buy"),
                      shape),
                 shape, {"Canvas/PanelNomoney", price.c_str(), {"/FreeCoins"}});
    // Play again in the second room after a match that won nothing.
    const std::string fee = std::to_string(scenes::builtInContent()->rooms[1].GoldWaste);
    checkNomoney(shot(dir, "playagain",
                      testing_support::enterFreeRoom + "{\"op\":\"until\",\"scene\":2,\"max\":600}\n"
                      "{\"op\":\"setpref\",\"key\":\"ROOM\",\"type\":\"int\",\"value\":1}\n" +
                          click("RoomController/OnQuit") + click("RoomController/GiveUpConfirm/Confirm") +
                          "{\"op\":\"frames\",\"n\":30}\n" + click("RoomController/DeadPanel/RestartGame"),
                      shape),
                 shape, {"RoomController/NoCoin", fee.c_str(), {"/OnHome", "/FreeCoinsNote"}});
    Picture rooms = shot(dir, "rooms", menuStarted + click("Canvas/RoomMenu/OpenRooms"), shape);
    checkRooms(rooms, shape);
    checkCardPictures(rooms, shape); // each room card shows its own arena
    checkLoading(shot(dir, "loading",
                      menuStarted + click("Canvas/RoomMenu/OpenRooms") + click("Canvas/RoomMenu/RoomsPanel/Room0"), shape),
                 shape);
    checkMatch(shot(dir, "combat",
                    testing_support::enterFreeRoom + "{\"op\":\"until\",\"scene\":2,\"max\":600}\n"
                    "{\"op\":\"frames\",\"n\":20}\n"
                    "{\"op\":\"hit\",\"path\":\"Player\",\"damage\":40,\"attacker\":\"\"}\n"
                    "{\"op\":\"hit\",\"path\":\"Bot\",\"damage\":100000,\"attacker\":\"Player\"}\n",
                    shape),
               shape);
    checkLevelUp(shot(dir, "levelup",
                      menuStarted +
                          "{\"op\":\"setfield\",\"path\":\"PlayFabLoginController\",\"component\":\"PlayFabLogin\","
                          "\"field\":\"XP\",\"value\":990}\n" +
                          click("Canvas/RoomMenu/OpenRooms") + click("Canvas/RoomMenu/RoomsPanel/Room0") + "{\"op\":\"until\",\"scene\":2,\"max\":600}\n" +
                          "{\"op\":\"frames\",\"n\":20}\n{\"op\":\"hit\",\"path\":\"Bot\",\"damage\":100000,\"attacker\":\"Player\"}\n" +
                          click("RoomController/OnQuit") + click("RoomController/GiveUpConfirm/Confirm") +
                          "{\"op\":\"frames\",\"n\":30}\n",
                      shape),
                 shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrustedScreens, ::testing::ValuesIn(shapes), [](const auto& param) {
    return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
});

} // namespace
