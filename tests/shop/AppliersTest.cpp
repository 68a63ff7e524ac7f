// The equipment appliers through the engine: the defaults they write and when, the one variant or
// weapon they show each time they are enabled, and the click sound.
#include "profile/ProfileTestGame.h"

#include "shop/SkinControllers.h"
#include "shop/SoundsButtons.h"
#include "shop/WeaponsController.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Engine;
using engine::GameObject;
using profile_testing::Prefs;
using profile_testing::ProfileTestGame;

namespace {

// One row per cosmetic category, fed to buildApplier and to both CosmeticApplier tests. The first
// letter of defaultCode also names the variants, so a new row needs a code of one letter and two
// digits between 00 and 03, or its default would match nothing in the container.
struct ApplierCase {
    const char* name;
    const char* key;
    const char* defaultCode;
    const char* indexKey;
    // Matches the digits of defaultCode: "C01" goes with 1, "A00" with 0. The two are written
    // together, and only when no code was stored.
    int defaultIndex;
    std::function<void(GameObject&, GameObject&)> add; // the applier on its object, over its container
};

// The applier's object holds its container, whose variants are "<letter>00" to "<letter>03" and
// a second "<letter>02".
void buildApplier(Engine& e, const ApplierCase& each, bool active) {
    GameObject& object = e.createObject("Applier");
    // Set before the applier is attached. With false the applier stays idle until a test activates
    // the object; with true it runs as the scene starts.
    object.setActive(active);
    GameObject& variants = e.createObject("Variants", &object);
    // For "C01" the letter is "C", which gives C00, C01, C02, C03 and C02 again. The repeated name
    // lets a test tell "show every match" from "show the first match".
    std::string letter(1, each.defaultCode[0]);
    for (const char* digits : {"00", "01", "02", "03", "02"}) e.createObject(letter + digits, &variants);
    each.add(object, variants);
}

// Reference members cannot be pointed to, so each case names its field through a lambda.
const ApplierCase appliers[] = {
    {"SkinA", "SKIN", "A00", "ID0", 0,
     [](GameObject& o, GameObject& v) { o.addComponent<shop::SkinControllerA>().A_Characters = v; }},
    {"HelmetB", "HELMET", "B00", "ID3", 0,
     [](GameObject& o, GameObject& v) { o.addComponent<shop::SkinControllerB>().B_Characters = v; }},
    {"BeardC", "BEARD", "C01", "ID2", 1,
     [](GameObject& o, GameObject& v) { o.addComponent<shop::SkinControllerC>().C_Characters = v; }},
    {"AcessD", "ACESS", "D00", "ID4", 0,
     [](GameObject& o, GameObject& v) { o.addComponent<shop::SkinControllerD>().D_Characters = v; }},
    {"HairE", "HAIR", "E01", "ID1", 1,
     [](GameObject& o, GameObject& v) { o.addComponent<shop::SkinControllerE>().E_Characters = v; }},
};

// The name lambda supplies the suffix of each test's name, so names in the table must be unique
// and free of spaces or punctuation, as GoogleTest requires.
class CosmeticApplier : public ::testing::TestWithParam<ApplierCase> {};
INSTANTIATE_TEST_SUITE_P(Categories, CosmeticApplier, ::testing::ValuesIn(appliers),
                         [](const auto& each) { return std::string(each.param.name); });

// Collects names in child order and keeps duplicates, so comparing the result checks which
// variants are shown and how many. It reads each variant's own active flag, which means an
// inactive applier above them does not change the answer.
std::vector<std::string> shownVariants(ProfileTestGame& game) {
    std::vector<std::string> shown;
    GameObject* variants = game.engine().activeScene().findRoot("Applier")->findChild("Variants");
    for (auto& variant : variants->children())
        if (variant->activeSelf()) shown.push_back(variant->name());
    return shown;
}

// SKIN is the telling row: the profile store's own default is "A01", as the SkinApplier test below
// expects, so finding "A00" here proves that the applier wrote first.
TEST_P(CosmeticApplier, ActiveAtLoadOnAFreshProfileItWritesItsDefaultBeforeTheProfileStoreStarts) {
    const ApplierCase& each = GetParam();
    ProfileTestGame game({}, [&](Engine& e) { buildApplier(e, each, true); });
    game.engine().step();
    EXPECT_EQ(game.settings().getString(each.key), each.defaultCode) << "the profile store keeps the first writer's";
    EXPECT_EQ(game.settings().getInt(each.indexKey), each.defaultIndex);
    EXPECT_EQ(shownVariants(game), std::vector<std::string>{each.defaultCode});
}

TEST_P(CosmeticApplier, ShowsExactlyTheEquippedVariantEachTimeItIsEnabledAndNeverReplacesAStoredCode) {
    const ApplierCase& each = GetParam();
    std::string letter(1, each.defaultCode[0]);
    // Built inactive so that the first step leaves the applier alone; the setActive call further
    // down is then its first enabling, with the stored code already in place.
    ProfileTestGame game({{each.key, letter + "03"}}, [&](Engine& e) { buildApplier(e, each, false); });
    game.engine().step();
    GameObject& applier = *game.engine().activeScene().findRoot("Applier");
    applier.setActive(true);
    EXPECT_EQ(shownVariants(game), std::vector<std::string>{letter + "03"});
    EXPECT_FALSE(game.settings().hasKey(each.indexKey)) << "a stored code is left as it is, with no index";

    game.settings().setString(each.key, letter + "02");
    EXPECT_EQ(shownVariants(game), std::vector<std::string>{letter + "03"}) << "no refresh while enabled";
    // The code is read on enabling, so the object has to go off and on again before the new one
    // shows. Both children named "02" then appear, and "03" is hidden.
    applier.setActive(false);
    applier.setActive(true);
    EXPECT_EQ(shownVariants(game), (std::vector<std::string>{letter + "02", letter + "02"}));

    // No variant starts with Z, so enabling must hide the two "02" variants shown just before and
    // put nothing in their place.
    game.settings().setString(each.key, "Z99");
    applier.setActive(false);
    applier.setActive(true);
    EXPECT_EQ(shownVariants(game), std::vector<std::string>{}) << "a code with no variant leaves the container bare";
}

TEST(SkinApplier, WritesItsDefaultWhenEnabledAndTheOthersWhenTheyWake) {
    // Awake but never enabled: disabled behaviours still wake with their object.
    ProfileTestGame game({{"SKINSDATA", "1"}}, [](Engine& e) {
        GameObject& skin = e.createObject("Skin");
        skin.addComponent<shop::SkinControllerA>().setEnabled(false);
        GameObject& beard = e.createObject("Beard");
        beard.addComponent<shop::SkinControllerC>().setEnabled(false);
    });
    game.engine().step();
    // The component is disabled, so this value can only come from its waking. SkinControllerA,
    // disabled in the same way, leaves no trace: SKIN is not its "A00" and ID0 is missing.
    EXPECT_EQ(game.settings().getString("BEARD"), "C01");
    EXPECT_EQ(game.settings().getString("SKIN"), "A01") << "left to the profile store's default";
    EXPECT_FALSE(game.settings().hasKey("ID0"));
}

struct WeaponCase {
    const char* name;
    Prefs stored;
    // Sibling indexes expected to be active on each side; an empty list means that no model is
    // shown.
    std::vector<std::size_t> pistol, rifle, knife; // models shown
};

// A missing key reads as 0 and shows the first model. With eight models the valid indexes are 0 to
// 7, so 40 and -1 show nothing, while the knife, whose key is absent in that case, still shows
// model 0.
class WeaponsApplier : public ::testing::TestWithParam<WeaponCase> {};
INSTANTIATE_TEST_SUITE_P(
    Stored, WeaponsApplier,
    ::testing::Values(WeaponCase{"Rifle5", {{"RIFLEATIVA", 5}, {"PISTOLATIVA", 2}, {"KNIFEATIVA", 1}}, {2}, {5}, {1}},
                      WeaponCase{"Absent", {}, {0}, {0}, {0}},
                      WeaponCase{"BeyondTheModels", {{"RIFLEATIVA", 40}, {"PISTOLATIVA", -1}}, {}, {}, {0}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_P(WeaponsApplier, ShowsTheModelAtTheEquippedIndexOfEachSideAndWritesNothing) {
    // A bare engine with a single scene, without the profile test game, so no profile store is
    // there to fill in the weapon keys and blur the check that nothing is written.
    engine::SceneRegistry scenes;
    scenes.add(0, {"Models", [](Engine& e) {
                       GameObject& object = e.createObject("WeaponsController");
                       object.setActive(false);
                       auto& weapons = object.addComponent<shop::WeaponsController>();
                       for (auto side : {&shop::WeaponsController::PistolSide, &shop::WeaponsController::RifleSide,
                                         &shop::WeaponsController::KnifeSide}) {
                           // Creation order fixes the child index that shown() uses later: pistol
                           // 0, rifle 1, knife 2. Reordering the sides in the loop would mix up
                           // the expectations.
                           GameObject& models = e.createObject("Side", &object);
                           for (int i = 0; i < 8; ++i) e.createObject("W" + std::to_string(i), &models);
                           weapons.*side = models;
                       }
                   }});
    engine::Engine game(std::move(scenes));
    // std::get throws if a row stores anything but a 32-bit integer, so WeaponCase rows can hold
    // only integer preferences.
    for (auto& [key, value] : GetParam().stored) game.settings().setInt(key, std::get<std::int32_t>(value));
    game.step();
    GameObject& object = *game.activeScene().findRoot("WeaponsController");
    object.setActive(true);
    auto shown = [&](std::size_t side) {
        std::vector<std::size_t> found;
        for (auto& model : object.child(side)->children())
            if (model->activeSelf()) found.push_back(model->siblingIndex());
        return found;
    };
    EXPECT_EQ(shown(0), GetParam().pistol);
    EXPECT_EQ(shown(1), GetParam().rifle);
    EXPECT_EQ(shown(2), GetParam().knife);
    // The field keeps the raw stored number: 40 stays 40 even though no model has that index, and
    // an absent key gives 0.
    EXPECT_EQ(object.getComponent<shop::WeaponsController>()->RifleAtiva, game.settings().getInt("RIFLEATIVA"));
    EXPECT_EQ(game.settings().hasKey("RIFLEATIVA"), GetParam().stored.contains("RIFLEATIVA"));
}

TEST(SoundsButtons, PlayButtonPlaysTheClickOnItsSource) {
    ProfileTestGame game({}, [](Engine& e) {
        GameObject& object = e.createObject("SoundsButtons");
        auto& sounds = object.addComponent<shop::SoundsButtons>();
        sounds.Audio = object.addComponent<engine::AudioSource>();
        sounds.Button = "click";
    });
    game.engine().step();
    auto& sounds = *game.engine().find("SoundsButtons")->getComponent<shop::SoundsButtons>();
    // Played twice because one call could not show that a repeated click starts the sound again;
    // the count must reach 2.
    sounds.PlayButton();
    sounds.PlayButton();
    EXPECT_EQ(sounds.Audio->playCount(), 2);
    EXPECT_EQ(sounds.Audio->lastPlayed(), "click");
}

} // namespace
