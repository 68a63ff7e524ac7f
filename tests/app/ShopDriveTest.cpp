// The menu's eight shops driven through `arena drive` as a person taps them, on a fresh and on an
// existing profile: one coin short shows only the not-enough-coins panel with the full price,
// exactly the price buys and leaves 0 coins, weapons and every cosmetic but skins are equipped at
// once, helmets flip every helmet panel, a rifle closes its list, and the preview shows what is
// equipped each time it is shown again.
#include "profile/ItemCategory.h"
#include "scenes/content/GameContent.h"
#include "support/DriverCommands.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>

using nlohmann::json;
using profile::Category;
using testing_support::runArena;
using testing_support::TempDir;

namespace {

// A driver script whose answers are checked one by one.
class Script {
public:
    using Check = std::function<void(const json&)>;
    // Queues a command with its check; nothing is sent until run(). The command's text is copied
    // into where before the command is moved away, so a failure names the command that caused it.
    // ASSERT_TRUE returns only from this lambda: a refused command fails the test and skips its
    // own check, but the later answers are still checked.
    void add(json command, Check check = {}) {
        std::string where = command.dump();
        commands_.push_back(std::move(command));
        checks_.push_back([check = std::move(check), where](const json& answer) {
            SCOPED_TRACE(where);
            ASSERT_TRUE(answer.value("ok", false)) << answer;
            if (check) check(answer);
        });
    }
    // Sends the whole script as one input and looks at the answers only after the process has
    // ended, so a check can't influence a later command. It appends its own quit to the script, so
    // call it once, after the last add().
    void run(const std::string& profile) {
        add({{"op", "quit"}});
        std::string input;
        for (auto& command : commands_) input += command.dump() + "\n";
        auto result = runArena({"drive", "--profile", profile}, input);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::istringstream lines(result.out);
        std::size_t i = 0;
        // Answer line i belongs to command i. The loop stops at whichever runs out first, so with
        // 50 commands and 48 answers i ends at 48 and the count below fails.
        for (std::string line; std::getline(lines, line) && i < checks_.size(); ++i) checks_[i](json::parse(line));
        EXPECT_EQ(i, checks_.size()) << "every command is answered";
    }

private:
    // Grows in step with checks_, one entry in each per add(); the pairing by index in run() rests
    // on that.
    std::vector<json> commands_;
    std::vector<Check> checks_;
};

using testing_support::click;
using testing_support::get;
using testing_support::pref;
json setInt(const std::string& key, int value) {
    return {{"op", "setpref"}, {"key", key}, {"type", "int"}, {"value", value}};
}
json setString(const std::string& key, const std::string& value) {
    return {{"op", "setpref"}, {"key", key}, {"type", "string"}, {"value", value}};
}
Script::Check isActive(bool active) {
    return [active](const json& answer) { EXPECT_EQ(answer["active"], active) << answer["name"]; };
}
Script::Check hasText(const std::string& text) {
    return [text](const json& answer) { EXPECT_EQ(answer["text"], text); };
}
// The comparison is of JSON values, so type counts too: a number 2 doesn't match the string "2".
Script::Check holds(const json& value) {
    return [value](const json& answer) { EXPECT_EQ(answer["value"], value); };
}

struct ShopCase {
    const char* window;
    Category category;
    const char* applier;   // the preview's applier object
    const char* container; // its container of models
    const char* codeField; // the applier's field that holds what it shows
};
// The three weapon shops share one applier and differ in container and field, while each cosmetic
// has an applier of its own.
const ShopCase shops[] = {
    {"KnifeShop", Category::Knife, "WeaponsController", "KnifeSide", "KnifeAtiva"},
    {"PistolShop", Category::Pistol, "WeaponsController", "PistolSide", "PistolAtiva"},
    {"RifleShop", Category::Rifle, "WeaponsController", "RifleSide", "RifleAtiva"},
    {"SkinShop", Category::Skin, "SkinControllerA", "A_Characters", "A_Skin"},
    {"HelmetShop", Category::Helmet, "SkinControllerB", "B_Characters", "B_Skin"},
    {"BeardShop", Category::Beard, "SkinControllerC", "C_Characters", "C_Skin"},
    {"AcessShop", Category::Acess, "SkinControllerD", "D_Characters", "D_Skin"},
    {"HairShop", Category::Hair, "SkinControllerE", "E_Characters", "E_Skin"},
};

// The item bought in every shop, and on the existing profile the owned and equipped one.
constexpr std::size_t bought = 2;
// On the existing profile, the item owned and equipped before (the accessories have only three).
std::size_t wornOf(Category category) { return profile::itemCategory(category).items > 3 ? 3 : 1; }

const scenes::ItemRecord& item(Category category, std::size_t index) {
    return scenes::builtInContent()->items(category).items.at(index);
}
bool cosmetic(Category category) { return profile::itemCategory(category).equippedBy == profile::Equipped::ByCode; }
// What the equipped key should hold: the item's code as a string for a cosmetic, its index as a
// number for a weapon. Pistol 2 is expected as 2, skin 2 as that skin's code.
json equippedValue(Category category, std::size_t index) {
    return cosmetic(category) ? json(item(category, index).code) : json(int(index));
}

// Owns items 0 and 3 of every category (and 1 of the cosmetics) and wears or holds item 3.
void seedExistingProfile(Script& script) {
    for (const auto& category : profile::itemCategories) {
        // One character per item, '1' for owned. With five items a weapon gets "10010" and a
        // cosmetic "11010"; with three items, item 1 is worn and the string is "110". Item 2 stays
        // '0' in each case, so it is still there to be bought.
        std::string owned(category.items, '0');
        std::size_t worn = wornOf(category.category);
        owned[0] = owned[worn] = '1';
        if (cosmetic(category.category)) owned[1] = '1';
        script.add(setString(category.ownershipKey, owned));
        if (cosmetic(category.category))
            script.add(setString(category.equippedKey, item(category.category, worn).code));
        else script.add(setInt(category.equippedKey, int(worn)));
    }
    script.add(setString("USERNAME", "Ana"));
}

// Queues one shop's visit, from opening the list to the preview seen after it. It sets its own
// coins, so it doesn't depend on what the shop before it left.
void driveShop(Script& script, const ShopCase& shop, bool existing) {
    Category category = shop.category;
    const auto& row = profile::itemCategory(category);
    const auto& goods = item(category, bought);
    // The item expected to be equipped before the purchase. A fresh profile starts with item 1 for
    // beard and hair and item 0 elsewhere. It is never item 2, so the old and the new item can be
    // told apart in each later check.
    std::size_t before = existing ? wornOf(category)
                                  : (category == Category::Beard  ? 1
                                     : category == Category::Hair ? 1
                                                                  : 0);
    bool equipsOnBuy = category != Category::Skin;
    std::string list = std::string("Canvas/Shops/") + shop.window;
    std::string panel = list + "/Items/" + goods.code + "/Panel";
    // An unowned cosmetic already shows PanelUse, with the way to the purchase inside it, while an
    // unowned weapon shows PanelBuy.
    std::string opener = panel + (cosmetic(category) ? "/PanelUse/OpenConfirm" : "/PanelBuy/OpenConfirm");
    std::string preview = std::string("Canvas/Shops/ShopMenu/Character/") + shop.applier;

    script.add(setInt("COINS", goods.Valor - 1));
    script.add(click(std::string("Canvas/Shops/ShopMenu/Open") + shop.window));
    script.add({{"op", "frames"}, {"n", 1}});
    script.add(get(panel + "/PanelBuy"), isActive(!cosmetic(category)));
    script.add(get(panel + "/PanelUse"), isActive(cosmetic(category)));
    // Only weapons are checked here: PanelUse is active for an unowned cosmetic as well, so it
    // would prove nothing about ownership.
    if (existing && !cosmetic(category))
        script.add(get(list + "/Items/" + item(category, wornOf(category)).code + "/Panel/PanelUse"), isActive(true));

    script.add(click(opener));
    script.add(click(panel + "/panelConfirm/Buy"));
    script.add(get("Canvas/PanelNomoney"), isActive(true));
    script.add(get("Canvas/PanelNomoney/Valor"), hasText(std::to_string(goods.Valor)));
    script.add(pref("COINS"), holds(goods.Valor - 1));
    script.add(pref(row.ownershipKey),
               [](const json& answer) { EXPECT_EQ(answer["value"].get<std::string>()[bought], '0'); });
    script.add(pref(row.equippedKey), holds(equippedValue(category, before)));
    // The refusal leaves the confirmation open, which is why the second try taps Buy without the
    // opener.
    script.add(get(panel + "/panelConfirm"), isActive(true));
    script.add(click("Canvas/PanelNomoney/Close"));

    script.add(setInt("COINS", goods.Valor));
    script.add(click(panel + "/panelConfirm/Buy"));
    script.add(get("Canvas/PanelNomoney"), isActive(false));
    script.add(pref("COINS"), holds(0));
    script.add(pref(row.ownershipKey),
               [](const json& answer) { EXPECT_EQ(answer["value"].get<std::string>()[bought], '1'); });
    script.add(pref(row.equippedKey), holds(equippedValue(category, equipsOnBuy ? bought : before)));
    script.add(get(panel + "/panelConfirm"), isActive(false));
    script.add(get(panel + "/PanelBuy"), isActive(false));
    script.add({{"op", "frames"}, {"n", 1}});
    // Buying a rifle has already closed the list, so the panels inside it aren't looked at and
    // Close isn't tapped below.
    if (category == Category::Rifle) {
        script.add(get(list), isActive(false)); // the notice's parent
        script.add(get("Canvas/Shops/ShopMenu"), isActive(true));
    } else {
        script.add(get(panel + "/PanelUse"), isActive(true));
        script.add(get(panel + "/PanelUse/Btn_Used"), isActive(equipsOnBuy));
        script.add(get(list + "/ChangeNotification"), isActive(equipsOnBuy));
    }
    if (category == Category::Helmet) { // the helmet worn before flips at once
        std::string wornBefore = list + "/Items/" + item(category, before).code + "/Panel/PanelUse/";
        script.add(get(wornBefore + "Btn_Used"), isActive(false));
        script.add(get(wornBefore + "Btn_Use"), isActive(true));
    }
    // After this step the bought item is the equipped one in every shop, so the preview checks
    // below need no exception for skins.
    if (category == Category::Skin) { // bought, not worn until its Use button
        script.add(click(panel + "/PanelUse/Btn_Use"));
        script.add(pref("SKIN"), holds(goods.code));
        script.add({{"op", "frames"}, {"n", 1}});
        script.add(get(panel + "/PanelUse/Btn_Used"), isActive(true));
    }
    if (category != Category::Rifle) script.add(click(list + "/Close"));

    script.add(get(preview + "/" + shop.container + "/" + goods.code), isActive(true));
    script.add(get(preview + "/" + shop.container + "/" + item(category, before).code), isActive(false));
    // The check runs long after this function has returned; holding shop by reference works
    // because it refers to an element of the static shops array.
    script.add(get(preview), [&shop, category](const json& answer) {
        EXPECT_EQ(answer["fields"][shop.applier][shop.codeField], equippedValue(category, bought));
    });
}

class ShopDrive : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Profiles, ShopDrive, ::testing::Values(false, true),
                         [](const auto& each) { return std::string(each.param ? "Existing" : "Fresh"); });

TEST_P(ShopDrive, EveryShopsBuyAndUseWorkAsAPersonTapsThem) {
    bool existing = GetParam();
    TempDir dir;
    Script script;
    if (existing) seedExistingProfile(script);
    // The seeding commands are queued ahead of this wait, so the existing profile's values are set
    // before the script waits for the scene.
    script.add({{"op", "until"}, {"scene", 1}, {"max", 600}});
    script.add({{"op", "frames"}, {"n", 1}});
    script.add(pref("SKIN"), holds(existing ? item(Category::Skin, wornOf(Category::Skin)).code : "A00"));
    if (!existing) script.add(pref("ID0"), holds(0));
    // All the shops are visited in one process on one profile, so each starts from the state the
    // previous visits left.
    for (const ShopCase& shop : shops) driveShop(script, shop, existing);
    script.run(dir.file("F"));
}

} // namespace
