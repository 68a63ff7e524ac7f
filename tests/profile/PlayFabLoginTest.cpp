// The profile store: first-run defaults, loading an existing profile, the save family, reloading
// after an offline save, the log-in button, and a second copy of the store.
#include "ProfileTestGame.h"

#include "profile/ItemCategory.h"

#include <gtest/gtest.h>

using namespace profile;
using namespace profile_testing;
using engine::Engine;

namespace {

// Gives one digit per item in item order, so {true, false, true} becomes "101" and can be compared
// directly with an ownership string.
std::string flagsText(const std::vector<bool>& flags) {
    std::string text;
    for (bool owned : flags) text += owned ? '1' : '0';
    return text;
}

// Shared by most tests below, which copy it and change single keys, so an edit here shifts their
// expected values. Some strings hold a digit above 1 on purpose: the last skin is 2, the last
// helmet 9 and the fourth knife 2. KNIFEATIVA and SAVENONET are left out so that tests can see
// what an absent key does.
const Prefs existingProfile{{"SKINSDATA", "100000000000002"},
                            {"HAIRDATA", "01000000000000"},
                            {"BEARDDATA", "001000000000"},
                            {"HELMETDATA", "000100000000000000000000000000009"},
                            {"ACESSDATA", "011"},
                            {"PISTOLDATA", "110000000000"},
                            {"RIFLEDATA", "000000000000000000000000000000001"},
                            {"KNIFEDATA", "00020"},
                            {"USERNAME", "Ana"},
                            {"XP", 40},
                            {"LEVEL", 3},
                            {"COINS", 250},
                            {"SKIN", "A07"},
                            {"RIFLEATIVA", 32}};

TEST(ProfileStore, AnEmptyStoreGetsExactlyTheFirstRunKeysAndShowsTheNamePanel) {
    ProfileTestGame game;
    game.engine().step();
    ASSERT_EQ(game.commits.size(), 1u);
    // Commits are compared as ordered lists of pairs, so the keys must stay sorted by name here.
    // The value's type counts as well: 1.0f for EFFECTSVOLUME would not equal the int 1 that
    // VIBRATION holds.
    Commit expected{{"ACESS", "D00"},
                    {"ACESSDATA", "110"},
                    {"BEARD", "C00"},
                    {"BEARDDATA", "110000000000"},
                    {"COINS", 0},
                    {"EFFECTSVOLUME", 1.0f},
                    {"HAIR", "E01"},
                    {"HAIRDATA", "11000000000000"},
                    {"HELMET", "B00"},
                    {"HELMETDATA", "110000000000000000000000000000000"},
                    {"KNIFEATIVA", 0},
                    {"KNIFEDATA", "10000"},
                    {"LEVEL", 1},
                    {"MUSICVOLUME", 0.7f},
                    {"PISTOLATIVA", 0},
                    {"PISTOLDATA", "100000000000"},
                    {"RIFLEATIVA", 0},
                    {"RIFLEDATA", "100000000000000000000000000000000"},
                    {"SKIN", "A01"},
                    {"SKINSDATA", "110000000000000"},
                    {"VIBRATION", 1},
                    {"XP", 0}};
    EXPECT_EQ(game.commits[0], expected) << "\"USERNAME\" stays absent";
    PlayFabLogin& store = game.store();
    EXPECT_EQ(store.XPNextLevel, 1000);
    EXPECT_EQ(store.coinString, "0");
    EXPECT_EQ(store.username, "");
    EXPECT_TRUE(game.panel().activeSelf());
    EXPECT_EQ(game.engine().find("Username")->getComponent<engine::Text>()->text, "玩家");
    // Each table row carries pointers to the store's members, so one loop compares the flags of
    // every category with the row's own first-run string.
    for (const ItemCategory& category : itemCategories)
        EXPECT_EQ(flagsText(store.*category.flags), category.firstRunOwnership) << category.ownershipKey;
    EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(ProfileStore, AnExistingProfileIsReadIntoItsFieldsAndFlags) {
    ProfileTestGame game(existingProfile);
    game.engine().step();
    PlayFabLogin& store = game.store();
    for (const ItemCategory& category : itemCategories) {
        // std::get throws if the profile holds something other than a string here, so every
        // ownership key must stay in existingProfile as text.
        std::string stored = std::get<std::string>(existingProfile.at(category.ownershipKey));
        EXPECT_EQ(store.*category.ownership, stored);
        std::string owned = stored;
        // Turns the stored text into the flags it should produce: the knives' "00020" becomes
        // "00010", while the ownership field itself still holds "00020".
        for (char& c : owned) c = c > '0' ? '1' : '0';
        EXPECT_EQ(flagsText(store.*category.flags), owned) << category.ownershipKey << ": any digit above 0 is owned";
    }
    EXPECT_EQ(store.username, "Ana");
    EXPECT_EQ(store.Level, 3);
    EXPECT_EQ(store.XP, 40);
    // With level 3 the threshold is 2000; the first-run test sees 1000 at level 1.
    EXPECT_EQ(store.XPNextLevel, 2000);
    EXPECT_EQ(store.coinString, "250");
    EXPECT_EQ(store.SkinAtivaString, "A07");
    // The settings hold the equipped rifle as the int 32, but the store keeps it as text.
    EXPECT_EQ(store.RifleAtiva, "32");
    EXPECT_EQ(store.KnifeAtiva, "0") << "an absent weapon key is written as 0";
    EXPECT_EQ(game.settings().getInt("KNIFEATIVA"), 0);
    EXPECT_FALSE(game.panel().activeSelf());
}

TEST(ProfileStore, ADigitAboveOneIsSavedBackAsOne) {
    ProfileTestGame game(existingProfile);
    game.engine().step();
    // The last skin was loaded from a 2. A flag can hold only owned or not owned, and the save
    // rebuilds the string from the flags, so the 2 comes back as 1.
    game.store().SaveSkins();
    EXPECT_EQ(game.settings().getString("SKINSDATA"), "100000000000001");
}

TEST(ProfileStore, AMissingOwnershipStringKeepsItsFlagsAndIsRebuiltByItsSave) {
    Prefs stored = existingProfile;
    stored.erase("KNIFEDATA");
    ProfileTestGame game(stored);
    game.engine().step();
    EXPECT_EQ(game.store().KnifeString, "");
    EXPECT_FALSE(game.settings().hasKey("KNIFEDATA")) << "start-up writes no default for it";
    // The flag list has its five entries although no string was read, so index 3 is valid and the
    // save can write all five digits, "00010".
    game.store().Knifes[3] = true;
    game.store().SaveKnifeNoNet();
    EXPECT_EQ(game.settings().getString("KNIFEDATA"), "00010");
}

// One row per kind of save. Both rows run the same checks, and the fields below hold what differs
// between them.
struct SaveCase {
    const char* name;
    void (PlayFabLogin::*save)();
    // The value SAVENONET must hold after the save; GetPlayerData later reads this key to decide
    // whether to act.
    int saveNoNet;
    // True when the save also writes XP and LEVEL, which adds two keys to the expected commit.
    bool writesExperience;
    // The exact lines the save adds to the engine's log, in order.
    std::vector<std::string> log;
};

class ProfileSaves : public ::testing::TestWithParam<SaveCase> {};

// Goes through the knife saves only, yet expects the keys of all eight categories in the commit:
// saving one category writes the others too.
TEST_P(ProfileSaves, WriteTheWholeProfileButNeverCoinsOrTheName) {
    const SaveCase& each = GetParam();
    ProfileTestGame game;
    game.engine().step();
    PlayFabLogin& store = game.store();
    // These values differ from the first-run ones, so a match proves that the save took them from
    // memory: the knives become "10100" instead of "10000". The coins, "75", show up only in the
    // plain save's log, since neither save writes COINS.
    store.Knifes = {true, false, true, false, false};
    store.XP = 120;
    store.Level = 2;
    store.coinString = "75";
    // Without this step, a save that writes a value equal to the first-run one, such as SKIN
    // "A01", could not be told from a save that skips the key.
    game.markEveryKeyUnwritten();
    // Drops the lines logged during start-up, so the last check sees only those of the save.
    game.engine().log().takeNew();

    (store.*each.save)();
    game.engine().step();

    // Sorted by key, because the comparison is by position. COINS and USERNAME are missing from
    // this list and from the longer one below.
    std::vector<std::string> written{"ACESS",      "ACESSDATA",  "BEARD",      "BEARDDATA", "HAIR",        "HAIRDATA",
                                     "HELMET",     "HELMETDATA", "KNIFEATIVA", "KNIFEDATA", "PISTOLATIVA", "PISTOLDATA",
                                     "RIFLEATIVA", "RIFLEDATA",  "SAVENONET",  "SKIN",      "SKINSDATA"};
    // The same 17 keys plus LEVEL and XP at their sorted places, 19 in all.
    if (each.writesExperience)
        written = {"ACESS",      "ACESSDATA",  "BEARD",     "BEARDDATA", "HAIR",        "HAIRDATA",   "HELMET",
                   "HELMETDATA", "KNIFEATIVA", "KNIFEDATA", "LEVEL",     "PISTOLATIVA", "PISTOLDATA", "RIFLEATIVA",
                   "RIFLEDATA",  "SAVENONET",  "SKIN",      "SKINSDATA", "XP"};
    EXPECT_EQ(game.keysOfLastCommit(), written);
    EXPECT_EQ(store.KnifeString, "10100");
    EXPECT_EQ(game.settings().getString("KNIFEDATA"), "10100");
    EXPECT_EQ(game.settings().getString("SKINSDATA"), "110000000000000");
    EXPECT_EQ(game.settings().getString("SKIN"), "A01");
    EXPECT_EQ(game.settings().getInt("PISTOLATIVA"), 0);
    EXPECT_EQ(game.settings().getInt("SAVENONET"), each.saveNoNet);
    // After a plain save both keys still hold the marker value, so 120 and 2 can be expected only
    // where the save writes them.
    if (each.writesExperience) {
        EXPECT_EQ(game.settings().getInt("XP"), 120);
        EXPECT_EQ(game.settings().getInt("LEVEL"), 2);
    }
    EXPECT_EQ(game.engine().log().takeNew(), each.log);
}

// The row's name becomes part of the test's name, so it must be unique and use only letters and
// digits. The plain save logs "SETADO" and then the coins in memory; the offline one logs nothing.
INSTANTIATE_TEST_SUITE_P(PlainAndOffline, ProfileSaves,
                         ::testing::Values(SaveCase{"Plain", &PlayFabLogin::SaveKnife, 0, false, {"SETADO", "75"}},
                                           SaveCase{"Offline", &PlayFabLogin::SaveKnifeNoNet, 1, true, {}}),
                         [](const ::testing::TestParamInfo<SaveCase>& test) { return std::string(test.param.name); });

// Each named operation must reach its own category.
struct Operations {
    Category category;
    // The three operations are pointers to members, called on the one store that all rows share.
    void (PlayFabLogin::*parse)(const std::string&);
    void (PlayFabLogin::*save)();
    void (PlayFabLogin::*saveNoNet)();
};

TEST(ProfileStore, EveryNamedParseAndSaveWorksOnItsOwnCategory) {
    const std::vector<Operations> operations{
        {Category::Skin, &PlayFabLogin::GetSkins, &PlayFabLogin::SaveSkins, &PlayFabLogin::SaveSkinsNoNet},
        {Category::Hair, &PlayFabLogin::GetHairs, &PlayFabLogin::SaveHair, &PlayFabLogin::SaveHairNoNet},
        {Category::Beard, &PlayFabLogin::GetBeards, &PlayFabLogin::SaveBeard, &PlayFabLogin::SaveBeardNoNet},
        {Category::Helmet, &PlayFabLogin::GetHelmets, &PlayFabLogin::SaveHelmet, &PlayFabLogin::SaveHelmetNoNet},
        {Category::Acess, &PlayFabLogin::GetAcess, &PlayFabLogin::SaveAcess, &PlayFabLogin::SaveAcessNoNet},
        {Category::Pistol, &PlayFabLogin::GetPistol, &PlayFabLogin::SavePistol, &PlayFabLogin::SavePistolNoNet},
        {Category::Rifle, &PlayFabLogin::GetRifle, &PlayFabLogin::SaveRifle, &PlayFabLogin::SaveRifleNoNet},
        {Category::Knife, &PlayFabLogin::GetKnife, &PlayFabLogin::SaveKnife, &PlayFabLogin::SaveKnifeNoNet}};
    ProfileTestGame game;
    game.engine().step();
    PlayFabLogin& store = game.store();
    // The rows run on the same store one after another, so each must set its own flags before it
    // saves. For the knives, parsing "001" and saving gives "00100"; parsing "1" then sets the
    // first flag and leaves the third, so the offline save gives "10100".
    for (const Operations& each : operations) {
        const ItemCategory& category = itemCategory(each.category);
        // Needs a category of at least three items. Acess has exactly three, so its rest is empty
        // and "001" is the whole string.
        std::string rest(category.items - 3, '0');
        (store.*each.parse)("001");
        (store.*each.save)();
        EXPECT_EQ(game.settings().getString(category.ownershipKey), "001" + rest);
        EXPECT_EQ(game.settings().getInt("SAVENONET"), 0);
        (store.*each.parse)("1");
        (store.*each.saveNoNet)();
        // A string shorter than the category changes only the flags it covers. If parsing cleared
        // the others, this would read "100" plus the rest.
        EXPECT_EQ(game.settings().getString(category.ownershipKey), "101" + rest);
        EXPECT_EQ(game.settings().getInt("SAVENONET"), 1);
    }
}

TEST(ProfileStore, ACategoryWithoutFlagsSavesNothing) {
    ProfileTestGame game;
    game.engine().step();
    // With no flags there is no string to build, and the save then stops before it writes
    // anything, including the other categories and SAVENONET. The step would commit any written
    // key, so an empty commit list proves it.
    game.store().Acess.clear();
    game.markEveryKeyUnwritten();
    game.store().SaveAcess();
    game.engine().step();
    EXPECT_EQ(game.store().AcessString, "");
    EXPECT_TRUE(game.commits.empty());
}

TEST(ProfileStore, GetPlayerDataActsOnlyAfterAnOfflineSave) {
    // Covers the key being absent, 0 and 1. Each value gets a fresh game, because a call that acts
    // sets SAVENONET back to 0.
    for (std::optional<int> saveNoNet : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        Prefs stored = existingProfile;
        if (saveNoNet) stored["SAVENONET"] = *saveNoNet;
        ProfileTestGame game(stored);
        game.engine().step();
        PlayFabLogin& store = game.store();
        auto& settings = game.settings();
        // Changes the settings without telling the store, whose fields still hold 40, 3, "250",
        // "Ana" and the knives "00010". Each field checked below therefore shows whether it was
        // read again.
        settings.setInt("XP", 90);
        settings.setInt("LEVEL", 4);
        settings.setInt("COINS", 12);
        settings.setString("USERNAME", "Bia");
        settings.setString("KNIFEDATA", "11111");
        game.engine().log().takeNew();

        store.GetPlayerData();

        // An empty optional never equals 1, so the absent key counts as "otherwise" here.
        bool acts = saveNoNet == 1;
        SCOPED_TRACE(acts ? "after an offline save" : "otherwise");
        EXPECT_EQ(store.XP, acts ? 90 : 40);
        EXPECT_EQ(store.Level, acts ? 4 : 3);
        // Stays at the value computed at start-up for level 3, even when Level has just become 4.
        EXPECT_EQ(store.XPNextLevel, 2000) << "not recomputed";
        EXPECT_EQ(store.coinString, acts ? "12" : "250");
        EXPECT_EQ(store.username, acts ? "Bia" : "Ana");
        EXPECT_EQ(flagsText(store.Knifes), acts ? "11111" : "00010");
        // A call that acts clears the mark, so a second one would do nothing; otherwise the key
        // keeps its value, and an absent one reads as 0.
        EXPECT_EQ(settings.getInt("SAVENONET"), acts ? 0 : saveNoNet.value_or(0));
        std::vector<std::string> logged;
        if (acts) logged = {"SETADO", "12"};
        EXPECT_EQ(game.engine().log().takeNew(), logged);
    }
}

TEST(ProfileStore, TheLogInButtonStoresThePlayerNameWhateverTheNameInMemory) {
    ProfileTestGame game(existingProfile);
    game.engine().step();
    PlayFabLogin& store = game.store();
    // A label that belongs to no game object; GetUsername only needs its text.
    engine::Text typed;
    typed.text = "Carla";
    store.GetUsername(typed);
    EXPECT_EQ(game.settings().getString("USERNAME"), "Ana") << "a given name stays in memory";
    // Writes the fixed name to the settings and the label, and neither reads nor changes username.
    // That is why "Carla" is still in memory afterwards.
    store.OnclickLoginAndroid();
    EXPECT_EQ(game.settings().getString("USERNAME"), "玩家");
    EXPECT_EQ(store.UsuarioTexto->text, "玩家");
    EXPECT_EQ(store.username, "Carla");
    EXPECT_FALSE(game.panel().activeSelf());
}

TEST(ProfileStore, ASecondStoreStartsUpThenRemovesItsObjectAtTheEndOfTheFrame) {
    ProfileTestGame game;
    game.engine().step();
    PlayFabLogin* first = &game.store();
    game.engine().reloadScene();
    game.engine().step(); // the reloaded scene replaces the old one at the end of this frame
    // Taken after the swap, so this is the new scene's panel, which is built switched off. Only
    // the second store's start-up can switch it on in the next frame, as no USERNAME is stored.
    engine::GameObject* panel = &game.panel();
    ASSERT_FALSE(panel->activeSelf());
    game.engine().step();
    EXPECT_EQ(PlayFabLogin::playerInstance.get(), first);
    EXPECT_TRUE(panel->activeSelf()) << "the second copy still finished its start-up";
    std::size_t stores = 0;
    // Searches the kept scene as well as the active one, since the first store survives the reload
    // outside the scene that was replaced.
    for (auto* scene : {&game.engine().activeScene(), &game.engine().keptScene()})
        for (auto& root : scene->roots()) stores += root->getComponentsInChildren<PlayFabLogin>(true).size();
    EXPECT_EQ(stores, 1u);
    EXPECT_EQ(PlayFabLogin::find(game.engine()), first);
}

struct MalformedCase {
    // The text under KNIFEDATA when the game starts.
    const char* stored;
    // The five flags expected from it, which are also the text the next save writes.
    const char* flags;
};

// Nothing is known of the items at start-up, so a damaged character keeps the item owned.
TEST(ProfileStore, AMalformedOwnershipStringIsReportedAndTheNextSaveWritesOneDigitPerItem) {
    // The rows in turn: ten digits, of which the first five count; one damaged character, read as
    // owned; two of them; a short string whose second character is damaged and whose uncovered
    // items stay 0; and one Chinese character, which is three bytes and so marks three items as
    // owned.
    for (MalformedCase each :
         {MalformedCase{"1010011111", "10100"}, MalformedCase{"1x000", "11000"}, MalformedCase{"1x2?0", "11110"},
          MalformedCase{"0-", "01000"}, MalformedCase{"\xe7\x8e\xa9", "11100"}}) {
        SCOPED_TRACE(each.stored);
        Prefs stored = existingProfile;
        stored["KNIFEDATA"] = each.stored;
        ProfileTestGame game(stored);
        game.engine().step();
        PlayFabLogin& store = game.store();
        EXPECT_EQ(flagsText(store.Knifes), each.flags);
        // One report per string, however many characters are damaged: "1x2?0" has two.
        ASSERT_EQ(game.errors.size(), 1u);
        EXPECT_NE(game.errors[0].find("\"KNIFEDATA\" is malformed"), std::string::npos) << game.errors[0];
        EXPECT_EQ(store.XPNextLevel, 2000) << "start-up went on";
        EXPECT_EQ(game.settings().getString("KNIFEDATA"), each.stored) << "kept until a save";
        store.SaveSkins();
        EXPECT_EQ(game.settings().getString("KNIFEDATA"), each.flags) << "any category's save";
    }
}

TEST(ProfileStore, ADamagedCharacterReadLaterKeepsTheItemAsItWas) {
    ProfileTestGame game(existingProfile); // KNIFEDATA "00020": only the fourth knife
    game.engine().step();
    PlayFabLogin& store = game.store();
    // Starting from "00010", the 1 sets the first knife and the 0 leaves the third unowned. The
    // damaged characters at the second, fourth and fifth places change nothing, so the fourth
    // stays owned and the result is "10010".
    store.GetKnife("1x0?x");
    EXPECT_EQ(flagsText(store.Knifes), "10010");
    ASSERT_EQ(game.errors.size(), 1u);
    EXPECT_NE(game.errors[0].find("\"KNIFEDATA\" is malformed"), std::string::npos) << game.errors[0];
}

struct WrongTypeCase {
    const char* key;
    // The same variant type the settings hold, so a row can store a string, an int or a float
    // under any key.
    Prefs::mapped_type held;
    // Only a part of the report, looked up with find, so the words around it may change. The LEVEL
    // row ends before the number.
    const char* said;
};

TEST(ProfileStore, AStoredValueOfTheWrongTypeReadsAsTheDefaultAndIsReported) {
    const std::vector<WrongTypeCase> cases = {
        {"COINS", std::string("lots"), "\"COINS\" holds the string \"lots\", not an int"},
        {"SKINSDATA", 11000, "\"SKINSDATA\" holds the int 11000, not a string"},
        {"LEVEL", 2.5f, "\"LEVEL\" holds the float"},
        {"XP", 3e38f, "\"XP\" holds the float 3e+38, not an int"}, // short, not 39 digits and six zeros
        {"USERNAME", 7, "\"USERNAME\" holds the int 7, not a string"},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.key);
        Prefs stored = existingProfile;
        stored[c.key] = c.held;
        ProfileTestGame game(stored);
        game.engine().step();
        ASSERT_EQ(game.errors.size(), 1u);
        EXPECT_NE(game.errors[0].find(c.said), std::string::npos) << game.errors[0];
    }
    // Runs the COINS case once more to see the value itself: the coins fall back to "0" instead of
    // the profile's "250".
    Prefs stored = existingProfile;
    stored["COINS"] = std::string("lots");
    ProfileTestGame game(stored);
    game.engine().step();
    EXPECT_EQ(game.store().coinString, "0");
}

TEST(ProfileStore, AnEquippedWeaponIndexThatIsNoNumberKeepsItsStoredValue) {
    ProfileTestGame game(existingProfile);
    game.engine().step();
    // Starts with a digit but is not wholly a number. The save must refuse it instead of storing
    // 7, so the rifle stays 32 and one report names the key.
    game.store().RifleAtiva = "7a";
    game.store().SaveRifle();
    EXPECT_EQ(game.settings().getInt("RIFLEATIVA"), 32);
    ASSERT_EQ(game.errors.size(), 1u);
    EXPECT_NE(game.errors[0].find("\"RIFLEATIVA\""), std::string::npos) << game.errors[0];
}

} // namespace
