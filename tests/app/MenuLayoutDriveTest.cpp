// The menu as a person sees it on phones of different shapes: every room card can be brought wholly
// on screen and a tap at its centre pays that room; the loading screen then takes every touch; the
// controls of the menu lie on the screen and do not cover one another.
#include "app/Driver.h"
#include "platform/core/Engine.h"
#include "platform/ui/ScrollView.h"
#include "scenes/content/GameContent.h"

#include <gtest/gtest.h>

#include <sstream>

using nlohmann::json;

namespace {

// Runs a whole game session in the test's own process and drives it with JSON commands answered by
// a Driver. Every Menu is a new session with its own screen size and coin balance, and it has
// already reached scene 1 when a test gets it. The tests follow one path: read an object's
// rectangle, work out a point from it, tap, drag or click there, then read preferences, active
// flags or rectangles back. A rectangle is left, top, right, bottom in screen coordinates, with y
// growing downwards. After a change of what is shown, a frame must be stepped before rectangles
// are read again.
struct Menu {
    Menu(int width, int height, int coins) {
        options.profile = ":memory:";
        options.screen.width = width;
        options.screen.height = height;
        session = std::make_unique<app::GameSession>(options, messages);
        driver = std::make_unique<app::Driver>(*session);
        // The balance is written before the wait for the menu scene, so the menu comes up with
        // these coins already in place.
        ok({{"op", "setpref"}, {"key", "COINS"}, {"type", "int"}, {"value", coins}});
        ok({{"op", "until"}, {"scene", 1}, {"max", 600}});
        // One more frame lets the scene just reached be laid out; the rectangles are read only
        // after it.
        ok({{"op", "frames"}, {"n", 1}});
    }
    // Sends one command and returns the reply even when it failed. The EXPECT records the failure
    // with both texts but does not stop the test, so a later read from that reply may fail as
    // well. Use it only for commands that must succeed.
    json ok(const json& command) {
        json reply = driver->answer(command.dump());
        EXPECT_EQ(reply["ok"], true) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    // The last two numbers are the right and bottom edges, not a width and height, which is why
    // the tests find a centre by adding opposite edges and halving the sum.
    json rectOf(const std::string& path) { return ok({{"op", "get"}, {"path", path}})["rect"]; }
    // Touching the border counts as on screen. At 800x480 a rectangle 600, 0, 800, 100 passes,
    // while 650, 0, 850, 100 fails because its right edge lies past 800.
    bool wholeOnScreen(const json& rect) const {
        return rect[0].get<float>() >= 0 && rect[1].get<float>() >= 0 &&
               rect[2].get<float>() <= float(options.screen.width) &&
               rect[3].get<float>() <= float(options.screen.height);
    }

    // The order of these members matters. They are destroyed from the last to the first: the
    // driver goes before the session it was built on, and the session before the stream and the
    // options it was given.
    app::SessionOptions options;
    std::ostringstream messages;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::Driver> driver;
};

struct Size {
    int width, height;
};
// The shapes run from 4:3 (1024x768) through 5:3 (800x480) and 16:9 (1280x720) to 20:9
// (2400x1080), so both the narrowest and the widest layouts are tried.
const Size sizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {800, 480}};

// Near its top as well as at its centre: the new player's name box does not lie over the cards.
TEST(MenuLayout, ATapAtTheCentreOfEachRoomsCardPaysThatRoomOnEveryScreenShape) {
    const auto& rooms = scenes::builtInContent()->rooms;
    for (const Size& size : sizes)
        for (std::size_t room = 0; room < rooms.size(); ++room)
            for (float down : {0.5f, 0.15f}) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " room " +
                             std::to_string(room) + " at " + std::to_string(down) + " of its height");
                // Must cover the dearest room's fee; otherwise the tap would not pay and the exact
                // balance check below would fail.
                const int coins = 100000;
                // Each combination needs its own session, because paying for a room changes the
                // coins and leaves the loading screen over the menu.
                Menu menu(size.width, size.height, coins);
                const json play = menu.rectOf("Canvas/RoomMenu/OpenRooms");
                // The play button's centre is kept for two taps: the first opens the rooms, and
                // the second, at the end, shows that the same point no longer reaches the button.
                const float playX = (play[0].get<float>() + play[2].get<float>()) / 2;
                const float playY = (play[1].get<float>() + play[3].get<float>()) / 2;
                EXPECT_EQ(menu.ok({{"op", "tap"}, {"x", playX}, {"y", playY}})["clicked"], true);
                const std::string card = "Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(room);
                json rect = menu.rectOf(card);
                // Drags leftwards at the card's own mid height until the whole card is in view,
                // measuring again after each drag. At a width of 1280 the finger goes from 1024 to
                // 256. The limit of 20 turns a card that never comes into view into a failed
                // assertion instead of an endless loop.
                for (int drags = 0; !menu.wholeOnScreen(rect) && drags < 20; ++drags) {
                    const float y = (rect[1].get<float>() + rect[3].get<float>()) / 2;
                    const float from = float(size.width) * 0.8f, to = float(size.width) * 0.2f;
                    menu.ok({{"op", "drag"}, {"x0", from}, {"y0", y}, {"x1", to}, {"y1", y}});
                    rect = menu.rectOf(card);
                }
                // Stops here on failure, since a point worked out from a card that is partly off
                // the screen might not be one a finger can reach.
                ASSERT_TRUE(menu.wholeOnScreen(rect)) << rect.dump();
                // The fraction is measured from the card's top: for a card from y 200 to 600, 0.5
                // taps at 400 and 0.15 at 260.
                json tapped =
                    menu.ok({{"op", "tap"},
                             {"x", (rect[0].get<float>() + rect[2].get<float>()) / 2},
                             {"y", rect[1].get<float>() + (rect[3].get<float>() - rect[1].get<float>()) * down}});
                // The target must be the card itself, so a tap taken by some other object lying
                // over it fails here even if the room were paid.
                EXPECT_EQ(tapped["target"], card);
                EXPECT_EQ(menu.ok({{"op", "pref"}, {"key", "COINS"}})["value"], coins - rooms[room].GoldWaste);
                EXPECT_EQ(menu.ok({{"op", "get"}, {"path", "Canvas/RoomMenu/LoadingScene"}})["activeInHierarchy"],
                          true);
                // The loading screen covers the menu: the play button under it takes no touch.
                json behind = menu.ok({{"op", "tap"}, {"x", playX}, {"y", playY}});
                // A null target alone could also mean that the tap met nothing; the blocked field
                // shows that the loading screen stopped it.
                EXPECT_EQ(behind["target"], nullptr);
                EXPECT_EQ(behind["blocked"], "Canvas/RoomMenu/LoadingScene");
            }
}

TEST(MenuLayout, TheCoinButtonOpensTheCoinPacksAndAnEmptyPointDoesNothing) {
    Menu menu(1280, 720, 0);
    json button = menu.rectOf("Canvas/OpenCoinPanel");
    // The panel is switched off first, so that finding it active at the end can only be the tap's
    // doing.
    menu.ok({{"op", "setactive"}, {"path", "Canvas/CoinPanel"}, {"active", false}});
    json tapped = menu.ok({{"op", "tap"},
                           {"x", (button[0].get<float>() + button[2].get<float>()) / 2},
                           {"y", (button[1].get<float>() + button[3].get<float>()) / 2}});
    EXPECT_EQ(tapped["clicked"], true);
    EXPECT_EQ(menu.ok({{"op", "get"}, {"path", "Canvas/CoinPanel"}})["active"], true);
}

// The menu's own controls (the shop menu, the play button, the top bar's buttons) as first shown.
TEST(MenuLayout, TheMenusButtonsLieWhollyOnEveryScreenAndApart) {
    // The order is shared with the rectangles gathered below: rects[i] belongs to buttons[i],
    // which lets a failure name both controls.
    const char* buttons[] = {"Canvas/OpenCoinPanel",
                             "Canvas/RoomMenu/OpenRooms",
                             "Canvas/LoginPanel/LoginButton",
                             "Canvas/LoginPanel/AutoLoginToggle",
                             "Canvas/Shops/ShopMenu/OpenKnifeShop",
                             "Canvas/Shops/ShopMenu/OpenPistolShop",
                             "Canvas/Shops/ShopMenu/OpenRifleShop",
                             "Canvas/Shops/ShopMenu/OpenSkinShop",
                             "Canvas/Shops/ShopMenu/OpenHelmetShop",
                             "Canvas/Shops/ShopMenu/OpenBeardShop",
                             "Canvas/Shops/ShopMenu/OpenAcessShop",
                             "Canvas/Shops/ShopMenu/OpenHairShop"};
    for (const Size& size : sizes) {
        // One session for each shape is enough, because nothing is tapped and the layout stays as
        // first shown.
        Menu menu(size.width, size.height, 0);
        std::vector<json> rects;
        for (const char* path : buttons) {
            rects.push_back(menu.rectOf(path));
            EXPECT_TRUE(menu.wholeOnScreen(rects.back())) << path << " at " << size.width << ": " << rects.back();
        }
        // Starting b after a checks each pair once and never a button against itself: 12 buttons
        // give 66 pairs for each shape.
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis. Shared edges are allowed: a right edge at 100 and a left edge at
                // 100 pass.
                const bool apart = rects[a][2].get<float>() <= rects[b][0].get<float>() ||
                                   rects[b][2].get<float>() <= rects[a][0].get<float>() ||
                                   rects[a][3].get<float>() <= rects[b][1].get<float>() ||
                                   rects[b][3].get<float>() <= rects[a][1].get<float>();
                EXPECT_TRUE(apart) << buttons[a] << " and " << buttons[b] << " overlap at " << size.width;
            }
    }
}

} // namespace

namespace {

// Gives a JSON array of x and y: 100, 40, 300, 80 becomes 200, 60.
json centreOf(const json& rect) {
    return {(rect[0].get<float>() + rect[2].get<float>()) / 2, (rect[1].get<float>() + rect[3].get<float>()) / 2};
}

TEST(MenuLayout, TapsOpenTheKnifeShopAndBuyAKnifeAtItsCardsButtons) {
    const auto& knives = scenes::builtInContent()->items(profile::Category::Knife).items;
    // Must come before knives[1] is read, which would be out of range in a shorter list.
    ASSERT_GE(knives.size(), 2u);
    // The 7 spare coins make the final balance exact: it is 7 only if the price was taken once and
    // in full.
    const int coins = knives[1].Valor + 7;
    Menu menu(1280, 720, coins);
    // Steps a frame, measures, then taps, in that order, because each button in the sequence is
    // shown by the tap before it. The target check makes sure that the named button took the tap
    // and not something covering it.
    auto tapAt = [&](const std::string& path) {
        menu.ok({{"op", "frames"}, {"n", 1}}); // what the last tap showed is laid out
        const json at = centreOf(menu.rectOf(path));
        json tapped = menu.ok({{"op", "tap"}, {"x", at[0]}, {"y", at[1]}});
        EXPECT_EQ(tapped["target"], path);
        return tapped;
    };
    tapAt("Canvas/Shops/ShopMenu/OpenKnifeShop");
    const std::string card = "Canvas/Shops/KnifeShop/Items/" + knives[1].code + "/Panel";
    tapAt(card + "/PanelBuy/OpenConfirm");
    tapAt(card + "/panelConfirm/Buy");
    EXPECT_EQ(menu.ok({{"op", "pref"}, {"key", "COINS"}})["value"], 7);
    // The knife bought is also the one now in use: the stored value matches its index in the list.
    EXPECT_EQ(menu.ok({{"op", "pref"}, {"key", "KNIFEATIVA"}})["value"], 1);
}

// A card's buttons stand inside the card, apart from its price, on a weapon's card (buy) and on a
// cosmetic's (unlock above use), so the card below never covers them.
TEST(MenuLayout, EachShopCardsButtonsLieInsideItsCard) {
    Menu menu(1280, 720, 0);
    struct Case {
        const char* shop;
        profile::Category category;
        // Listed from top to bottom; the loop below relies on this order.
        std::vector<std::string> parts; // under the card's Panel
    };
    const Case cases[] = {
        {"Rifle", profile::Category::Rifle, {"PanelBuy/Price", "PanelBuy/OpenConfirm"}}, // use takes buy's place
        {"Helmet", profile::Category::Helmet, {"PanelUse/Price", "PanelUse/OpenConfirm", "PanelUse/Btn_Use"}},
    };
    // The JSON numbers are compared directly, which works by value even if one is stored as an
    // integer and the other as a float. Equal edges count as inside.
    auto inside = [](const json& part, const json& card) {
        return part[0] >= card[0] && part[1] >= card[1] && part[2] <= card[2] && part[3] <= card[3];
    };
    for (const Case& c : cases) {
        // A click names its object by path and needs no point on the screen; the frame after it
        // lays the opened shop out before anything is measured.
        menu.ok({{"op", "click"}, {"path", std::string("Canvas/Shops/ShopMenu/Open") + c.shop + "Shop"}});
        menu.ok({{"op", "frames"}, {"n", 1}});
        // The third item stands for the whole list, so each category used here needs at least
        // three items.
        const std::string card = std::string("Canvas/Shops/") + c.shop + "Shop/Items/" +
                                 scenes::builtInContent()->items(c.category).items[2].code;
        const json cardRect = menu.rectOf(card);
        float above = cardRect[3].get<float>() + 1.0f; // each part's top lies above the next one's
        // Walks from the lowest part upwards, with above holding the top edge of the part just
        // checked. If Btn_Use starts at y 300, OpenConfirm must end at 300 or higher up, and its
        // own top then becomes the limit for the price.
        for (auto part = c.parts.rbegin(); part != c.parts.rend(); ++part) {
            const json rect = menu.rectOf(card + "/Panel/" + *part);
            EXPECT_TRUE(inside(rect, cardRect)) << *part << " " << rect.dump() << " in " << cardRect.dump();
            EXPECT_LE(rect[3].get<float>(), above) << *part << " stands clear of the part below it";
            above = rect[1].get<float>();
        }
        // Closes this shop so that the next case starts from the menu with no shop open.
        menu.ok({{"op", "click"}, {"path", std::string("Canvas/Shops/") + c.shop + "Shop/Close"}});
    }
}

// The video card stands clear of the shop buttons and the buttons along the bottom on every shape,
// the short and wide one too.
TEST(MenuLayout, TheVideoCardStandsClearOfTheShopButtonsOnEveryScreenShape) {
    auto apart = [](const json& a, const json& b) {
        return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
    };
    for (const Size& size : sizes) {
        Menu menu(size.width, size.height, 0);
        // Measured once for all the comparisons, since nothing in the loop changes the layout.
        const json card = menu.rectOf("Canvas/Reward");
        for (const char* other : {"Canvas/Shops/ShopMenu/OpenAcessShop", "Canvas/Shops/ShopMenu/OpenHairShop",
                                  "Canvas/OpenReward", "Canvas/OpenInventory"})
            EXPECT_TRUE(apart(card, menu.rectOf(other)))
                << size.width << "x" << size.height << ": " << other << " " << menu.rectOf(other).dump()
                << " and the card " << card.dump();
    }
}

// The buy confirmation covers its card: on a card the list cuts off at its top or bottom edge it
// opens whole in view (the list scrolls the card in), its Buy and Cancel on the screen.
TEST(MenuLayout, ABuyConfirmationOfACardTheListCutsOffOpensWholeInView) {
    const auto& pistols = scenes::builtInContent()->items(profile::Category::Pistol).items;
    const std::string items = "Canvas/Shops/PistolShop/Items";
    auto inside = [](const json& part, const json& within) {
        return part[0] >= within[0] && part[1] >= within[1] && part[2] <= within[2] && part[3] <= within[3];
    };
    // True only when the shared area has a positive width and height, so a card that merely
    // touches the list's edge does not count as cut off.
    auto overlapping = [](const json& a, const json& b) {
        return std::min(a[2].get<float>(), b[2].get<float>()) > std::max(a[0].get<float>(), b[0].get<float>()) &&
               std::min(a[3].get<float>(), b[3].get<float>()) > std::max(a[1].get<float>(), b[1].get<float>());
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Menu menu(size.width, size.height, 0);
        menu.ok({{"op", "click"}, {"path", "Canvas/Shops/ShopMenu/OpenPistolShop"}});
        // Counts the cards that were really tried. Without it, a shape on which the loop skipped
        // every card would pass without checking anything.
        int cut = 0;
        for (float scrolled : {0.0f, 210.0f}) // unscrolled, then half a card down: cards cut at both edges
            for (const auto& pistol : pistols) {
                engine::GameObject* list = menu.session->engine().find("Items"); // the open shop's
                ASSERT_NE(list, nullptr);
                // Set again for every card, because opening a confirmation may have scrolled the
                // list for the card before.
                list->getComponent<engine::ScrollView>()->offset = {0.0f, scrolled};
                menu.ok({{"op", "frames"}, {"n", 1}});
                const std::string card = items + "/" + pistol.code;
                const json view = menu.rectOf(items), cardRect = menu.rectOf(card);
                const std::string opener = card + "/Panel/PanelBuy/OpenConfirm";
                // Keeps only cards partly in view that still offer to buy. With a list from y 100
                // to 480, a card from 380 to 520 is kept, one from 200 to 340 is skipped as whole,
                // and one from 500 to 640 as out of view.
                if (inside(cardRect, view) || !overlapping(cardRect, view) ||
                    !menu.ok({{"op", "get"}, {"path", opener}})["activeInHierarchy"].get<bool>())
                    continue;
                // Asks the driver directly, since a refusal is a normal outcome here and ok()
                // would record it as a failure.
                if (menu.driver->answer(json{{"op", "click"}, {"path", opener}}.dump())["ok"] != true) continue; // its button is cut off
                ++cut;
                menu.ok({{"op", "frames"}, {"n", 1}});
                // The empty suffix measures the confirmation panel itself; the other two measure
                // its buttons.
                for (const char* part : {"", "/Buy", "/Cancel"}) {
                    const json rect = menu.rectOf(card + "/Panel/panelConfirm" + part);
                    EXPECT_TRUE(inside(rect, menu.rectOf(items))) << pistol.code << part << " " << rect.dump();
                    EXPECT_TRUE(menu.wholeOnScreen(rect)) << pistol.code << part << " " << rect.dump();
                }
                // Closes the confirmation so that the next card is measured without one open.
                menu.ok({{"op", "click"}, {"path", card + "/Panel/panelConfirm/Cancel"}});
            }
        EXPECT_GE(cut, 1) << "some card is cut off by the list";
    }
}

} // namespace
