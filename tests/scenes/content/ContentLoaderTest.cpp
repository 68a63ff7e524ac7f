// The content files: the built-in ones make a game worth playing, every kind of broken content is
// refused with its file, line and field, and a designer's folder is read in place of the built-in.
#include "scenes/content/GameContent.h"

#include "platform/render/Palette.h"
#include "scenes/GameScenes.h"
#include "support/SceneHelpers.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>
#include <sys/stat.h>

using scenes::ContentError;
using scenes::ContentFiles;
using scenes::GameContent;

namespace {

using testing_support::lineOf;


// Parses the files and throws the parsed content away, because the callers only want the list of
// complaints. An empty vector means the content was accepted. Only ContentError is caught, so an
// exception of another type escapes and fails the test that called it.
std::vector<std::string> problemsOf(const ContentFiles& files) {
    try {
        scenes::parseContent(files, scenes::playSceneIndexes);
    } catch (const ContentError& refused) {
        return refused.problems();
    }
    return {};
}

// Walks the shop category by category against the profile's own table (number of items, letter,
// first-run ownership), then compares the first and last rifle, then each room with the one before
// it. Content and profile have to agree, because a profile names items by their place in these
// lists.
TEST(BuiltInContent, HoldsEveryShopItemAndRoomsThatGetDearerAndHarder) {
    const GameContent& content = *scenes::builtInContent();
    for (const auto& category : profile::itemCategories) {
        const auto& list = content.items(category.category);
        // An ASSERT rather than an EXPECT: the loop below uses the list's index on
        // firstRunOwnership as well, so the two lengths must match before it runs. A failure here
        // ends the test, and the categories after it go unchecked.
        ASSERT_EQ(list.items.size(), category.items) << scenes::categoryContent[std::size_t(category.category)].key;
        char letter = scenes::categoryContent[std::size_t(category.category)].letter;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const auto& item = list.items[i];
            // Builds the code from the letter and a two-digit place: with the letter E, place 3
            // gives "E03" and place 13 gives "E13". Inserting an item in the middle of a list
            // would therefore shift the expected code of everything after it.
            EXPECT_EQ(item.code, std::string(1, letter) + (i < 10 ? "0" : "") + std::to_string(i))
                << "the equipped defaults (\"A01\", \"C00\" ...) name items by their place";
            // Checked in both directions: a category equipped by index must give its items weapon
            // stats, and an item of another category must have none.
            EXPECT_EQ(item.weapon != nullptr, category.equippedBy == profile::Equipped::ByIndex) << item.code;
            // firstRunOwnership holds one character per item, in list order. A '1' marks an item a
            // fresh profile already owns, and such an item must have price 0.
            if (category.firstRunOwnership[i] == '1') {
                EXPECT_EQ(item.Valor, 0) << item.code << " is owned from the start";
            }
            // Equal prices are allowed, so several free items may stand at the start of a list.
            // The first item has no predecessor and is skipped.
            if (i > 0) {
                EXPECT_GE(item.Valor, list.items[i - 1].Valor) << item.code << " comes later in the shop";
            }
        }
    }
    const auto& rifles = content.items(profile::Category::Rifle).items;
    EXPECT_GT(rifles.back().weapon->damage, rifles.front().weapon->damage);
    EXPECT_LT(rifles.back().weapon->spread, rifles.front().weapon->spread);
    // Each rifle is built unlike the one before it, and the last bears little likeness to the first.
    for (std::size_t i = 0; i < rifles.size(); ++i) ASSERT_TRUE(rifles[i].look->parts) << rifles[i].code;
    // Collects the distinct combinations of stock, magazine and sight. Barrel and body are left
    // out, so a rifle that differs from another only in those does not count as a new silhouette.
    // The loop starts at 1, so the starting rifle's own combination is not put in.
    std::set<std::tuple<int, int, int>> silhouettes;
    for (std::size_t i = 1; i < rifles.size(); ++i) {
        const engine::WeaponParts &before = *rifles[i - 1].look->parts, &after = *rifles[i].look->parts;
        // One differing part is enough, and only neighbours are compared: a build may come back
        // later in the list, but not straight after itself.
        EXPECT_TRUE(after.barrel != before.barrel || after.body != before.body || after.stock != before.stock ||
                    after.magazine != before.magazine || after.sight != before.sight)
            << rifles[i].code << " is built as " << rifles[i - 1].code;
        silhouettes.insert({int(after.stock), int(after.magazine), int(after.sight)});
    }
    const engine::WeaponParts &first = *rifles.front().look->parts, &last = *rifles.back().look->parts;
    // The barrel has to grow by more than 0.2 from first to last, not merely be longer, so that
    // the difference can be seen.
    EXPECT_GT(last.barrel, first.barrel + 0.2f);
    EXPECT_NE(last.stock, first.stock);
    EXPECT_NE(last.sight, first.sight);
    EXPECT_NE(last.magazine, first.magazine);
    EXPECT_GE(silhouettes.size(), 8u) << "stocks, magazines and sights in many combinations";

    // Asserted before front() is used and before the loop compares neighbours. With an empty list
    // front() would be undefined, and the loop would have nothing to check.
    ASSERT_GE(content.rooms.size(), 4u);
    EXPECT_EQ(content.rooms.front().GoldWaste, 0) << "a beginner can always play";
    for (std::size_t r = 1; r < content.rooms.size(); ++r) {
        const auto &easier = content.rooms[r - 1], &harder = content.rooms[r];
        // Fee and reward must both rise strictly from room to room, so two rooms at the same price
        // fail. The bot count further down may stay level, because the other bot values already
        // make the later room harder.
        EXPECT_GT(harder.GoldWaste, easier.GoldWaste);
        EXPECT_GT(harder.GoldGain, easier.GoldGain);
        // More bots at once, each tougher, quicker and steadier; a steadier aim fires fewer shots, so
        // that a dearer room's bots hit more often without killing sooner.
        EXPECT_GE(harder.bots.count, easier.bots.count);
        EXPECT_GT(harder.bots.health, easier.bots.health);
        EXPECT_LT(harder.bots.reactionTime, easier.bots.reactionTime);
        EXPECT_LT(harder.bots.aimError, easier.bots.aimError);
        EXPECT_GT(harder.bots.fireInterval, easier.bots.fireInterval);
    }
}

// Damage a second over a whole magazine and its reload.
double sustainedDamage(const engine::character::WeaponDef& weapon) {
    // A double, so that the division below is not done in whole numbers. Each round is charged one
    // fire interval, the last one included: 30 rounds of 20 damage at 0.1 s with a 2 s reload give
    // 600 / (3 + 2) = 120 damage a second.
    double rounds = weapon.magazine;
    return weapon.damage * rounds / (rounds * weapon.fireInterval + weapon.reloadSeconds);
}

// After the starting rifle the rifles come in tiers of four, each tier's frame its own: a tier's
// first rifle kills a tenth to a seventh faster than the rifle before it, each other one a little
// faster, and every rifle holds more rounds and aims tighter than the one before.
TEST(BuiltInContent, EachRifleTierIsAStepAPlayerFeels) {
    const auto& rifles = scenes::builtInContent()->items(profile::Category::Rifle).items;
    constexpr std::size_t tier = 4;
    // The starting rifle stands outside the tiers, hence the minus one: 33 rifles would make eight
    // full tiers. An empty list fails here too, since 0 - 1 wraps round to a number that leaves 3
    // when divided by 4.
    ASSERT_EQ((rifles.size() - 1) % tier, 0u);
    struct Step {
        bool newTier;
        double least, most; // the gain in damage a second over the rifle before
    };
    // Entry 0 is for a rifle that opens a tier, entry 1 for the others. The two ranges do not
    // touch, so a gain of 1.07 fails in either place: it is too small to open a tier and too large
    // within one.
    const Step steps[] = {{true, 1.10, 1.15}, {false, 1.015, 1.05}};
    for (std::size_t i = 1; i < rifles.size(); ++i) {
        const auto &before = *rifles[i - 1].weapon, &after = *rifles[i].weapon;
        // With tiers of four, rifles 1, 5, 9 and so on open a tier, and 2, 3 and 4 belong to the
        // one that rifle 1 opened.
        const Step& step = steps[(i - 1) % tier == 0 ? 0 : 1];
        // A ratio rather than a difference, so the same limits hold for weak and strong rifles:
        // going from 100 to 112 damage a second is a gain of 1.12 and passes as a tier's first
        // rifle.
        double gain = sustainedDamage(after) / sustainedDamage(before);
        EXPECT_GE(gain, step.least) << rifles[i].code << (step.newTier ? " opens a tier" : "");
        EXPECT_LE(gain, step.most) << rifles[i].code;
        EXPECT_GT(after.magazine, before.magazine) << rifles[i].code;
        EXPECT_LT(after.spread, before.spread) << rifles[i].code;
        const engine::WeaponParts &was = *rifles[i - 1].look->parts, &is = *rifles[i].look->parts;
        // The frame is the stock, magazine and sight. Barrel and body are not compared, so they
        // may change from one rifle to the next inside a tier.
        bool sameFrame = is.stock == was.stock && is.magazine == was.magazine && is.sight == was.sight;
        // Works both ways: the first rifle of a tier must change at least one of the three parts,
        // and the other rifles of the tier may change none of them.
        EXPECT_EQ(sameFrame, !step.newTier) << rifles[i].code << ": a tier's rifles share their frame";
    }
    // The bots draw their rifles from the first 32: on average they hit as hard as the rifles they
    // had before the tiers, so that the rooms stay as hard as they were.
    double botDamage = 0;
    // Dividing each term by 32.0 makes the sum the plain average of damage per shot, with fire
    // rate and reload left out. The result may lie between 18.1 and 18.7, so retuning one early
    // rifle usually means adjusting another to make up for it.
    for (std::size_t i = 0; i < 32; ++i) botDamage += rifles[i].weapon->damage / 32.0;
    EXPECT_NEAR(botDamage, 18.4, 0.3);
}

// One edit to one built-in file, together with the full list of problems it must cause. Starting
// from content that is otherwise accepted means that what is reported comes from the edit alone.
struct BrokenCase {
    const char* what;
    bool inRooms;     // which file the edit goes to
    std::string from; // the first occurrence is replaced
    std::string to;
    // Each problem: its line is that of the first occurrence of a text (after the edit), then
    // "field: what is wrong" follows "file:line: ".
    std::vector<std::pair<std::string, std::string>> problems;
};

// Applies each edit to a fresh copy of the built-in files and compares the complete list of
// messages. A new rule for content can be covered by adding a row to the table.
TEST(BrokenContent, IsRefusedWithItsFileLineAndField) {
    // Where the new text ends in "#", the old value is left behind as a TOML comment: "count = "
    // becoming "count = 0 #" works whatever number the room had. Such an edit hits the first match
    // in the file, which is why those cases expect rooms[0]. A missing field has no line of its
    // own and is expected at its record's header, so the misspelt field gives two problems on two
    // different lines.
    const std::vector<BrokenCase> cases = {
        {"an item too few",
         false,
         "    { code = \"E13\", SkinName = \"Flame Crest\", Valor = 6000, colour = \"orange\", mesh = \"cylinder\" },\n",
         "",
         {{"hair = [", "hair: 13 items where the profile keeps 14"}}},
        {"a duplicate code",
         false,
         "code = \"A03\"",
         "code = \"A02\"",
         {{"code = \"A02\", SkinName = \"Urban", "skins[3].code: \"A02\" is used by another item"}}},
        {"a cosmetic code of another letter",
         false,
         "\"B05\"",
         "\"X05\"",
         {{"\"X05\"", "helmets[5].code: \"X05\" is not the letter B and two digits"}}},
        {"a weapon code of one digit",
         false,
         "code = \"R07\"",
         "code = \"R7\"",
         {{"code = \"R7\"", "rifles[7].code: \"R7\" is not the letter R and two digits"}}},
        {"a negative price",
         false,
         "Valor = 9000",
         "Valor = -1",
         {{"Valor = -1", "pistols[11].Valor: must be 0 or more and fit 32 bits, not -1"}}},
        {"a price beyond 32 bits",
         false,
         "Valor = 9000",
         "Valor = 4294967296",
         {{"Valor = 4294967296", "pistols[11].Valor: must be 0 or more and fit 32 bits, not 4294967296"}}},
        {"a missing display name",
         false,
         "SkinName = \"Service 9\"\n",
         "",
         {{"[[pistols]]", "pistols[0].SkinName: is missing"}}},
        {"a stat of the wrong type",
         false,
         "damage = 14",
         "damage = \"14\"",
         {{"damage = \"14\"", "pistols[0].damage: must be a number"}}},
        {"a misspelt field",
         false,
         "fireInterval = 0.45",
         "fireIntervall = 0.45",
         {{"[[pistols]]", "pistols[0].fireInterval: is missing"},
          {"fireIntervall", "pistols[0].fireIntervall: is no field of this record"}}},
        {"a colour the palette does not have",
         false,
         "colour = \"olive\", tone",
         "colour = \"olivee\", tone",
         {{"colour = \"olivee\"", "skins[0].colour: \"olivee\" is none of " + engine::paletteNames()}}},
        {"a weapon's colour the palette does not have",
         false,
         "colour = \"charcoal\"\ndamage = 14",
         "colour = \"#333333\"\ndamage = 14",
         {{"colour = \"#333333\"", "pistols[0].colour: \"#333333\" is none of " + engine::paletteNames()}}},
        {"a mesh no shape is called",
         false,
         "mesh = \"box\" }",
         "mesh = \"cone\" }",
         {{"mesh = \"cone\"", "hair[2].mesh: \"cone\" is none of box, capsule, cylinder, sphere"}}},
        {"a mesh on a weapon",
         false,
         "colour = \"charcoal\"\ndamage = 14",
         "colour = \"charcoal\"\nmesh = \"box\"\ndamage = 14",
         {{"mesh = \"box\"\ndamage = 14", "pistols[0].mesh: is no field of this record"}}},
        {"a stock no rifle has",
         false,
         "stock = \"fixed\"",
         "stock = \"wooden\"",
         {{"stock = \"wooden\"", "rifles[1].parts.stock: \"wooden\" is none of none, folding, fixed, heavy"}}},
        {"a drum magazine on a pistol",
         false,
         "barrel = 0.16, magazine = \"box\"",
         "barrel = 0.16, magazine = \"drum\"",
         {{"magazine = \"drum\"", "pistols[0].parts.magazine: \"drum\" is none of box, curved, cylinder"}}},
        {"a barrel longer than a pistol",
         false,
         "barrel = 0.16,",
         "barrel = 3,",
         {{"barrel = 3,", "pistols[0].parts.barrel: must be from 0.05 to 0.4, not 3"}}},
        {"a part no knife has",
         false,
         "blade = 0.18, guard = \"cross\"",
         "blade = 0.18, guard = \"cross\", sight = \"dot\"",
         {{"guard = \"cross\", sight", "knives[0].parts.sight: is no field of this record"}}},
        {"parts that are no table",
         false,
         "parts = { blade = 0.18, guard = \"cross\" }",
         "parts = \"long\"",
         {{"parts = \"long\"", "knives[0].parts: must be a table { ... }"}}},
        {"a negative fee",
         true,
         "GoldWaste = 3300",
         "GoldWaste = -3300",
         {{"GoldWaste = -3300", "rooms[2].GoldWaste: must be 0 or more and fit 32 bits, not -3300"}}},
        {"a scene no play scene has",
         true,
         "scene = 3",
         "scene = 1",
         {{"scene = 1", "rooms[2].scene: no play scene has build index 1"}}},
        {"a room without bots",
         true,
         "count = ",
         "count = 0 #",
         {{"count = 0 #", "rooms[0].bots.count: must be 1 or more and fit 32 bits, not 0"}}},
        {"more bots than a room holds",
         true,
         "count = ",
         "count = 1025 #",
         {{"count = 1025 #", "rooms[0].bots.count: must be at most 1024, not 1025"}}},
        {"a bot value of the wrong type",
         true,
         "reactionTime = ",
         "reactionTime = true #",
         {{"reactionTime = true", "rooms[0].bots.reactionTime: must be a number"}}},
        {"a negative bot health",
         true,
         "health = ",
         "health = -60 #",
         {{"health = -60", "rooms[0].bots.health: must be above 0 (and at most a million), not -60"}}},
        {"a negative aim error",
         true,
         "aimError = ",
         "aimError = -1.5 #",
         {{"aimError = -1.5", "rooms[0].bots.aimError: must be 0 or more (and at most a million), not -1.5"}}},
        {"a negative reaction time",
         true,
         "reactionTime = ",
         "reactionTime = -0.5 #",
         {{"reactionTime = -0.5", "rooms[0].bots.reactionTime: must be 0 or more (and at most a million), not -0.5"}}},
        {"a negative fire interval",
         true,
         "fireInterval = ",
         "fireInterval = -0.5 #",
         {{"fireInterval = -0.5", "rooms[0].bots.fireInterval: must be 0 or more (and at most a million), not -0.5"}}},
        {"an aggression above 1",
         true,
         "aggression = ",
         "aggression = 1.5 #",
         {{"aggression = 1.5", "rooms[0].bots.aggression: must be from 0 to 1"}}},
        {"the bots' weapons chosen by the room (every room's bots draw from the whole shop)",
         true,
         "aggression = ",
         "rifles = [\"R05\"]\naggression = ",
         {{"rifles = [\"R05\"]", "rooms[0].bots.rifles: is no field of this record"}}},
        {"a room's music no track has",
         true,
         "music = \"yard\"",
         "music = \"lobby\"",
         {{"music = \"lobby\"", "rooms[0].music: \"lobby\" is no track of [[tracks]]"}}},
        {"the menu's music no track has",
         true,
         "menuMusic = \"menu\"",
         "menuMusic = \"lobby\"",
         {{"menuMusic = \"lobby\"", "menuMusic: \"lobby\" is no track of [[tracks]]"}}},
        {"a drum pattern a step short",
         true,
         "kick = \"x.......x.......\"",
         "kick = \"x.......x......\"",
         {{"kick = \"x.......x......\"", "tracks[0].kick: must be 16 steps of x (a hit) and . (a rest)"}}},
        {"a tune's sound nobody makes",
         true,
         "lead = \"triangle\"",
         "lead = \"flute\"",
         {{"lead = \"flute\"", "tracks[0].lead: \"flute\" is none of sine, triangle, square, saw"}}},
        {"a chord off the scale",
         true,
         "chords = [1, 6, 4, 5, 1, 6, 2, 5]",
         "chords = [1, 6, 4, 8]",
         {{"chords = [1, 6, 4, 8]", "tracks[0].chords: must list 1 to 16 bars, each a scale degree from 1 to 7"}}},
        {"a fee written as text",
         true,
         "GoldWaste = 950",
         "GoldWaste = \"950\"",
         {{"GoldWaste = \"950\"", "rooms[1].GoldWaste: must be a whole number"}}},
        {"a surface pattern nobody draws",
         true,
         "pattern = \"grit\"",
         "pattern = \"gritty\"",
         {{"pattern = \"gritty\"", "rooms[0].look.ground.pattern: \"gritty\" is none of " + engine::surfacePatternNames()}}},
        {"a sky colour of five digits",
         true,
         "sky = \"#4f86cf\"",
         "sky = \"#4f86c\"",
         {{"sky = \"#4f86c\"",
           "rooms[0].look.sky: \"#4f86c\" is no \"#rrggbb\" and none of " + engine::paletteNames()}}},
        {"a sun below the horizon",
         true,
         "sun = [0.4, 0.85, 0.35]",
         "sun = [0.4, -0.2, 0.35]",
         {{"sun = [0.4, -0.2", "rooms[0].look.sun: must point up into the sky (its second number 0.1 or more)"}}},
        {"a sun of two numbers",
         true,
         "sun = [0.4, 0.85, 0.35]",
         "sun = [0.4, 0.85]",
         {{"sun = [0.4, 0.85]", "rooms[0].look.sun: must be a list of 3 numbers from -1 to 1"}}},
        {"a haze that ends before it starts",
         true,
         "haze = [35, 170]",
         "haze = [170, 35]",
         {{"haze = [170, 35]", "rooms[0].look.haze: must end farther than it starts"}}},
        {"a kind of place the game has no props for",
         true,
         "props = \"yard\"",
         "props = \"jungle\"",
         {{"props = \"jungle\"", "rooms[0].look.props: \"jungle\" is none of " + match::propKitNames()}}},
    };
    for (const auto& test : cases) {
        // A new copy for every case, so that no edit carries over into the next one.
        ContentFiles files = scenes::builtInContentFiles();
        auto& file = test.inRooms ? files.rooms : files.items;
        auto at = file.text.find(test.from);
        // Fails when the built-in content has been retuned and no longer holds the text to be
        // replaced; the case then needs its `from` text updated. Without this check, replace()
        // would throw on npos.
        ASSERT_NE(at, std::string::npos) << test.what;
        file.text.replace(at, test.from.size(), test.to);
        std::vector<std::string> expected;
        // The line is looked up in the edited text, since an edit may add or remove lines. The
        // text searched for must be unique up to that point: "A02" alone would find the item that
        // rightly owns the code, so the duplicate-code case also includes the start of the name
        // that follows.
        for (const auto& [lineAt, message] : test.problems)
            expected.push_back(file.name + ":" + std::to_string(lineOf(file.text, lineAt)) + ": " + message);
        // Compares whole lists, so a missing message, an additional one or a change of order all
        // fail the case.
        EXPECT_EQ(problemsOf(files), expected) << test.what;
    }
}

// A room menu of thousands of rooms, or of a million bots in all, would take gigabytes before the
// menu shows: past the most rooms, or the most bots of all rooms, the record that passes it is refused.
TEST(BrokenContent, TooManyRoomsOrTooManyBotsInAllRoomsAreRefusedWhereTheyPassTheBound) {
    // Writes a rooms file of its own for each case and checks both sides of the two bounds: the
    // largest content that is accepted, and the first record that goes beyond it.
    struct Case {
        const char* what;
        std::vector<int> counts; // each room's bots
        std::string problem;     // at the line of `at` in the last room written, or none
        const char* at;
    };
    const int most = 100; // rooms the menu holds
    // The numbers keep the two bounds apart. 100 rooms of 40 bots make 4000, below the 4096 bots
    // allowed, and 101 rooms of one bot pass only the room limit. Four rooms of 1024 reach exactly
    // 4096 and are accepted; a single further bot makes 4097 and is refused.
    const std::vector<Case> cases = {
        {"as many rooms as the menu holds", std::vector<int>(std::size_t(most), 40), "", ""},
        {"a room too many", std::vector<int>(std::size_t(most) + 1, 1),
         "rooms[" + std::to_string(most) + "]: is a room too many: there are at most " + std::to_string(most),
         "[[rooms]]"},
        {"four full rooms", std::vector<int>(4, 1024), "", ""},
        {"a fifth full room", std::vector<int>(5, 1024),
         "rooms[4].bots.count: brings the bots of all rooms to 5120, more than the 4096 they may hold", "count ="},
        {"the bound passed by one bot", {1024, 1024, 1024, 1024, 1},
         "rooms[4].bots.count: brings the bots of all rooms to 4097, more than the 4096 they may hold", "count ="},
    };
    for (const Case& test : cases) {
        ContentFiles files = scenes::builtInContentFiles();
        std::string text, last;
        for (int count : test.counts) {
            // The accepted cases expect no problem at all, so this record also shows how little a
            // room needs: look, music and tracks can be left out. A field made compulsory later
            // has to be added here, or the accepted cases fail.
            last = "[[rooms]]\nRoomName = \"R\"\nXPRate = 1\nGoldGain = 1\nDificult = 1\nGoldWaste = 0\nscene = 2\n"
                   "[rooms.bots]\ncount = " + std::to_string(count) +
                   "\nhealth = 10\naimError = 1\nreactionTime = 1\naggression = 0.5\nfireInterval = 0\n\n";
            text += last;
        }
        files.rooms.text = text;
        std::vector<std::string> expected;
        if (!test.problem.empty()) {
            std::size_t lastAt = text.size() - last.size();
            int lineOfLast = int(std::count(text.begin(), text.begin() + long(lastAt), '\n')) +
                             lineOf(last, test.at);
            expected.push_back("rooms.toml:" + std::to_string(lineOfLast) + ": " + test.problem);
        }
        EXPECT_EQ(problemsOf(files), expected) << test.what;
    }
}

// Breaks both files at once: items.toml loses a closing quote and rooms.toml gets a negative fee.
// A syntax error must cost only the file it is in, so both problems have to come back from one
// call.
TEST(BrokenContent, ASyntaxErrorNamesItsLineAndTheOtherFileIsStillChecked) {
    ContentFiles files = scenes::builtInContentFiles();
    // Taken before the edit, while the text searched for is still whole. The edit removes a quote
    // and no newline, so the number still holds afterwards.
    int line = lineOf(files.items.text, "SkinName = \"Recruit\"");
    files.items.text.replace(files.items.text.find("\"Recruit\""), 9, "\"Recruit");
    files.rooms.text.replace(files.rooms.text.find("GoldWaste = 0"), 13, "GoldWaste = -1");
    auto problems = problemsOf(files);
    // Exactly two: a file that cannot be parsed gives its syntax error only, without a string of
    // missing lists after it. It is an ASSERT because the lines below index into the result.
    ASSERT_EQ(problems.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this tests for a prefix.
    // Beyond the place and the word "syntax", the wording of the message is left open.
    EXPECT_EQ(problems[0].rfind("items.toml:" + std::to_string(line) + ":", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("syntax"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1].rfind("rooms.toml:", 0), 0u) << problems[1];
}

// Covers content that is valid TOML but lacks what the game needs: a list under a wrong name, and
// a room list with nothing in it.
TEST(BrokenContent, AMissingListOrAnEmptyRoomTableIsRefused) {
    ContentFiles files = scenes::builtInContentFiles();
    // Renames every knives header, not just the first, since one left over would still make a
    // knives list. The loop ends because the new text no longer contains the one searched for.
    for (auto at = files.items.text.find("[[knives]]"); at != std::string::npos;
         at = files.items.text.find("[[knives]]"))
        files.items.text.replace(at, 10, "[[knifes]]");
    files.rooms.text = "rooms = []\n";
    auto problems = problemsOf(files);
    EXPECT_EQ(problems,
              (std::vector<std::string>{"items.toml:1: knives: is missing",
                                        "items.toml:" + std::to_string(lineOf(files.items.text, "[[knifes]]")) +
                                            ": knifes: is no item category",
                                        "rooms.toml:1: rooms: holds no room"}));
}

// Loads the same folder twice, with and without rooms.toml. The changed room name tells which copy
// was read: "Sandbox" from the folder, "Training Yard" from the built-in content.
TEST(ContentFolder, IsReadInPlaceOfTheBuiltInContent) {
    testing_support::TempDir dir;
    ContentFiles files = scenes::builtInContentFiles();
    files.rooms.text.replace(files.rooms.text.find("Training Yard"), 13, "Sandbox");
    // Each stream is a temporary that is closed at the end of its statement, so the text is on
    // disk before loadContent opens the file.
    std::ofstream(dir.file("items.toml")) << files.items.text;
    std::ofstream(dir.file("rooms.toml")) << files.rooms.text;
    std::ofstream(dir.file("strings.toml")) << files.strings.text;
    EXPECT_EQ(scenes::loadContent(std::filesystem::path(dir.path()))->rooms.front().RoomName, "Sandbox");

    std::filesystem::remove(dir.file("rooms.toml"));
    EXPECT_EQ(scenes::loadContent(std::filesystem::path(dir.path()))->rooms.front().RoomName, "Training Yard")
        << "the built-in rooms.toml stands in for the one the folder lacks";
}

// A content folder may hold any of the three files; the built-in copy stands in for the others. A file
// it holds is read as it is (one that cannot be read is refused), and a folder with none is refused.
TEST(ContentFolder, HoldsAnyOfTheFilesAndTheBuiltInCopiesStandInForTheRest) {
    scenes::ContentFiles builtIn = scenes::builtInContentFiles();
    std::string nowhere = builtIn.strings.text; // a label for no object, in the [en] table
    // Finds the first table header with a quoted name and inserts after the newline before it, so
    // that the new label becomes the last entry of the table above.
    nowhere.insert(nowhere.find("\n[\"") + 1, "\"Canvas/Nowhere\" = \"x\"\n");
    struct Case {
        std::vector<std::pair<std::string, std::string>> files; // name, text
        int exitCode;
        std::string said; // a part of standard error, with "DIR" for the folder
    };
    // A name that ends in "/" stands for a folder of that name. The case with no files at all
    // shows that a folder without content is refused rather than quietly replaced by the built-in
    // copies.
    const std::vector<Case> cases{
        {{{"strings.toml", nowhere}},
         1,
         "DIR/strings.toml:" + std::to_string(lineOf(nowhere, "\"Canvas/Nowhere\"")) +
             ": Canvas/Nowhere: no scene has an object at this path"},
        {{{"rooms.toml", builtIn.rooms.text}}, 0, ""},
        {{{"items.toml", builtIn.items.text}, {"strings.toml", builtIn.strings.text}}, 0, ""},
        {{{"rooms.toml", "rooms = 5\n"}}, 1, "DIR/rooms.toml:1: rooms: must be a list of records"},
        {{}, 1, "DIR: holds none of items.toml, rooms.toml and strings.toml"},
        {{{"items.toml/", ""}}, 1, "DIR/items.toml: is no regular file: it is a folder"},
    };
    for (const auto& [files, exitCode, said] : cases) {
        testing_support::TempDir dir;
        for (const auto& [name, text] : files) {
            if (name.back() == '/') std::filesystem::create_directory(dir.file(name));
            else std::ofstream(dir.file(name)) << text;
        }
        SCOPED_TRACE(files.empty() ? "none" : files.front().first);
        // Zero seconds of play is enough, as only the start is of interest. The profile is put in
        // the same temporary folder, so the cases share no saved state and leave the user's own
        // profile alone.
        auto result = testing_support::runArena(
            {"run", "--seconds", "0", "--quiet", "--profile", dir.file("F"), "--content", dir.path()});
        EXPECT_EQ(result.exitCode, exitCode) << result.err;
        std::string wanted = said;
        // The folder's path is known only at run time, so the placeholder is filled in here. Only
        // the first "DIR" is replaced, which means an expected text may name the folder once.
        if (auto at = wanted.find("DIR"); at != std::string::npos) wanted.replace(at, 3, dir.path());
        // An empty text is found in any string, so for the accepted cases it is the exit code
        // alone that decides.
        EXPECT_NE(result.err.find(wanted), std::string::npos) << result.err;
    }
}

// Goes through the whole program rather than the parser: a bad price must stop the start with exit
// code 1 and a message that names the folder's own file, line and field.
TEST(ContentFolder, WithBrokenContentTheGameDoesNotStart) {
    testing_support::TempDir dir;
    ContentFiles files = scenes::builtInContentFiles();
    files.items.text.replace(files.items.text.find("Valor = 9000"), 12, "Valor = -9000");
    std::ofstream(dir.file("items.toml")) << files.items.text;
    std::ofstream(dir.file("rooms.toml")) << files.rooms.text;
    std::ofstream(dir.file("strings.toml")) << files.strings.text;
    auto result =
        testing_support::runArena({"run", "--seconds", "1", "--profile", dir.file("F"), "--content", dir.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(dir.file("items.toml") + ":" + std::to_string(lineOf(files.items.text, "Valor = -9000")) +
                              ": pistols[11].Valor"),
              std::string::npos)
        << result.err;
    // The profile path did not exist before the run, so a file there would mean the game had
    // written a profile before it refused the content.
    EXPECT_FALSE(std::filesystem::exists(dir.file("F"))) << "the profile is not touched";
}

// Joins `times` copies of a piece, which lets the cases below state their depth or length as a
// number. Zero copies give an empty text.
std::string repeated(const std::string& piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += piece;
    return all;
}

// Shapes that would make the TOML parser overflow its stack or work for long are refused before it
// runs, with the line; texts and comments that merely hold dots and brackets are not.
TEST(BrokenContent, ALongLineOrKeysNestedTooDeeplyAreRefusedBeforeParsing) {
    struct Case {
        const char* what;
        std::string inserted; // a line put before the skins list
        std::string problem;  // "" when the file is fine
    };
    const std::string deep = "keys, tables and lists nest deeper than 16 levels";
    // The nested cases sit just past the limit of 16: sixteen "a." and a final "b" make 17 parts.
    // The inline tables are only 14 deep, so they are refused only if the parts of their dotted
    // keys count as levels too. The harmless texts stay well below 4096 bytes, so that length
    // cannot be what refuses them.
    const Case cases[] = {
        {"a key of 50,000 dotted parts", repeated("a.", 50000) + "b = 1", "the line is longer than 4096 bytes"},
        {"a key of 17 dotted parts", repeated("a.", 16) + "b = 1", deep},
        {"a table header of 17 parts", "[" + repeated("t.", 16) + "u]", deep},
        {"an array-of-tables header of 17 parts", "[[" + repeated("t.", 16) + "u]]", deep},
        {"lists 17 deep", "x = " + repeated("[", 17) + repeated("]", 17), deep},
        {"inline tables with dotted keys", "x = " + repeated("{ a.b.c = ", 14) + "1" + repeated(" }", 14), deep},
        {"quoted key parts", "\"a\"." + repeated("'b'.", 16) + "c = 1", deep},
        {"a value of 5000 bytes", "x = \"" + std::string(5000, 'v') + "\"", "the line is longer than 4096 bytes"},
        {"dots and brackets in a text", "x = \"" + repeated("a.[{", 200) + "\"", ""},
        {"dots and brackets in a comment", "# " + repeated("a.[{", 200), ""},
        {"a multi-line text", "x = \"\"\"\n" + repeated("a.b.c.[\n", 30) + "\"\"\"", ""},
        {"numbers with points in a list", "x = [" + repeated("1.5, ", 200) + "2.5]", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ContentFiles files = scenes::builtInContentFiles();
        std::size_t at = files.items.text.find("skins = [");
        files.items.text.insert(at, each.inserted + "\n");
        auto problems = problemsOf(files);
        // A harmless line may still be reported for another reason, such as an unknown key x.
        // These cases therefore check only that neither the depth nor the length message appears,
        // not that the list is empty.
        if (each.problem.empty()) {
            for (const auto& problem : problems) EXPECT_EQ(problem.find("nest deeper"), std::string::npos) << problem;
            for (const auto& problem : problems) EXPECT_EQ(problem.find("longer than"), std::string::npos) << problem;
            continue;
        }
        // `at` was taken before the insertion and is now where the inserted line begins, so the
        // newlines before it plus one give its line number.
        int line = 1 + int(std::count(files.items.text.begin(), files.items.text.begin() + std::ptrdiff_t(at), '\n'));
        // One problem only: the check comes before the parser, so nothing else in items.toml is
        // looked at once it has refused the file.
        ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
        EXPECT_EQ(problems[0], "items.toml:" + std::to_string(line) + ": " + each.problem);
    }
}

// A value too small for a float is 0 once stored, so it is not "above 0".
TEST(BrokenContent, AnAboveZeroFieldTooSmallForAFloatIsRefused) {
    ContentFiles files = scenes::builtInContentFiles();
    files.items.text.replace(files.items.text.find("damage = 14"), 11, "damage = 1e-300");
    auto problems = problemsOf(files);
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("pistols[0].damage: must be above 0 (and at most a million), not 1e-300"),
              std::string::npos)
        << problems[0];
}

// A terminal escape or a newline in a value or a key is written as an escape, so no message can
// colour the terminal or forge another "file:line" line.
TEST(BrokenContent, ControlCharactersFromTheFilesAreEscapedInMessages) {
    ContentFiles files = scenes::builtInContentFiles();
    // The doubled backslash puts a TOML escape into the file, not a raw control character. The
    // file stays valid TOML, and the escape character first appears in the parsed value.
    files.items.text.replace(files.items.text.find("code = \"A00\""), 12, "code = \"\\u001b[31mA0\"");
    // The same for a key: once parsed it holds a real newline, followed by text that looks like a
    // message of its own. Printed as it is, it would start a new line with a false file and line
    // number.
    files.items.text.replace(files.items.text.find("Valor = 0,"), 10,
                             "Valor = 0, \"x\\nitems.toml:1: forged\\u0085\" = 1,");
    auto problems = problemsOf(files);
    ASSERT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("x\\nitems.toml:1: forged\\u0085: is no field"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"\\x1b[31mA0\" is not the letter A"), std::string::npos) << problems[1];
    // Read as unsigned char because bytes of UTF-8 text from 0x80 up could be negative as plain
    // char and fail the comparison. U+0085 is encoded as 0xC2 0x85 and would pass this loop, so
    // only the search for its escaped form above covers it.
    for (const auto& problem : problems)
        for (unsigned char c : problem) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << int(c) << " in " << problem;
}

// Content is read from regular files only and within 4 MB: a pipe or a device is refused at once
// rather than waited on or read for ever.
TEST(ContentFolder, AFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. They return
        // void, which ASSERT_EQ requires of the function it is used in.
        void (*make)(const std::string& file);
        const char* problem;
    };
    // The device is reached through a symbolic link and must still be reported as a device, so the
    // check has to follow links to their target. The last file is 5 << 20 = 5,242,880 bytes of
    // "#", a single long comment, and is to be refused for its size.
    const Case cases[] = {
        {"a pipe with no writer", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
         "is no regular file: it is a pipe"},
        {"an endless device",
         [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "is no regular file: it is a device"},
        {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); },
         "is no regular file: it is a folder"},
        {"5 MB", [](const std::string& file) { std::ofstream(file) << std::string(5 << 20, '#'); },
         "is larger than 4 MB"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        testing_support::TempDir dir;
        ContentFiles files = scenes::builtInContentFiles();
        std::ofstream(dir.file("items.toml")) << files.items.text;
        std::ofstream(dir.file("strings.toml")) << files.strings.text;
        each.make(dir.file("rooms.toml"));
        try {
            scenes::loadContent(std::filesystem::path(dir.path()));
            // Reached only when loadContent returns without throwing, which would mean the
            // unsuitable file had been accepted.
            ADD_FAILURE() << "taken";
        } catch (const ContentError& refused) {
            // The whole list is compared, so the two good files must add nothing. The message
            // gives the path without a line number, since the file is refused before any of its
            // text counts.
            EXPECT_EQ(refused.problems(), std::vector<std::string>{dir.file("rooms.toml") + ": " + each.problem});
        }
    }
}

} // namespace
