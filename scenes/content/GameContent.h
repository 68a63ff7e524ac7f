// The game's data as designers author it in content/items.toml, content/rooms.toml and
// content/strings.toml: every shop item with its price (and, for weapons, its WeaponDef), every room
// (a match::RoomDef) and the labels of the controls that have none of their own. The scene builders
// take it; game behaviours get their values from the scenes.
#pragma once

#include "match/RoomDef.h"
#include "platform/audio/MusicTrack.h"
#include "platform/character/WeaponDef.h"
#include "platform/render/ItemLook.h"
#include "profile/ItemCategory.h"

#include <glm/vec4.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenes {

struct ItemRecord {
    std::string code;                  // unique; a cosmetic's code is the name of its model variant ("A00")
    std::string SkinName;              // the name the shop shows
    int Valor = 0;                     // price in coins, 0 or more
    // Weapons only: named by the code, sounding as the category; one for every copy of the weapon.
    std::shared_ptr<const engine::character::WeaponDef> weapon;
    // How the item looks on a character, one look for every copy of it: the slot of its category,
    // the shape of a worn item (none: it shows nothing, as a clean shave), the colour of a worn item,
    // of a weapon or of a skin's outfit, a skin's tone, and how a weapon is built (none: its
    // category's usual one).
    std::shared_ptr<const engine::ItemLook> look;
    int line = 0;                      // where the item is written in its file
};

struct ItemList {
    profile::Category category = profile::Category::Skin;
    std::vector<ItemRecord> items; // in shop order: an item's place is its item index
};

// A label a player reads, for a button, toggle or slider that has none of its own or a text left
// empty by its scene. `path` is object names joined by "/"; a segment "*" stands for any one name.
struct StringRecord {
    std::string path;
    std::string text;
    int line = 0; // where the key is written in its file
};

// The labels of one culture other than the default: those it gives in its own words.
struct CultureStrings {
    std::string culture; // "pt-BR"
    std::vector<StringRecord> strings;
};
inline constexpr char defaultStringsCulture[] = "en"; // its table holds every label

struct GameContent {
    std::array<ItemList, profile::itemCategories.size()> categories; // in the order of profile::itemCategories
    std::vector<match::RoomDef> rooms;                              // index = room number
    std::vector<engine::MusicTrack> tracks;                          // the music, each room naming its own
    std::string menuMusic;                                           // the menu's track
    std::vector<StringRecord> strings;                               // the default culture's, in file order
    std::string stringsFile = "strings.toml";                        // as messages name it
    std::vector<CultureStrings> cultures;                            // the other cultures' tables

    // The labels for a culture ("pt-BR"): its own table's, or else the table of another culture of
    // its language, and the default's for every path that table leaves out (and for a culture
    // that has no table, the invariant culture included).
    std::vector<StringRecord> stringsFor(const std::string& culture) const;

    const ItemList& items(profile::Category category) const { return categories[static_cast<std::size_t>(category)]; }
};

// The name of each category's list in items.toml, the letter that starts its codes and, for
// weapons, the clips each shot and each hit play: a weapon sounds as its category.
struct CategoryContent {
    const char* key;
    char letter;
    const char* shotSound = "";
    const char* hitSound = "";
};
inline constexpr std::array<CategoryContent, profile::itemCategories.size()> categoryContent{{
    {"skins", 'A'},
    {"hair", 'E'},
    {"beard", 'C'},
    {"helmets", 'B'},
    {"accessories", 'D'},
    {"pistols", 'P', "pistol"},
    {"rifles", 'R', "rifle"},
    {"knives", 'K', "knife", "stab"},
}};

// Content that is refused: one line per problem, each "file:line: field: what is wrong".
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

struct ContentFile {
    std::string name; // as messages name it
    std::string text;
};
struct ContentFiles {
    ContentFile items;
    ContentFile rooms;
    ContentFile strings;
};

ContentFiles builtInContentFiles(); // the copies built into the executable
// DIR/items.toml, DIR/rooms.toml and DIR/strings.toml; the built-in copy of each the folder does not
// hold. A folder that holds none of them is refused (ContentError): it is most likely the wrong one.
ContentFiles readContentFiles(const std::filesystem::path& dir);

// Checks and reads the files; throws ContentError listing every problem found. A room's scene must
// be one of playScenes. Whether each string's path names an object is checked by loadContent.
GameContent parseContent(const ContentFiles& files, std::span<const int> playScenes);

// The game's content: the built-in copy, or a designer's edited copy from dir, with every string's
// path checked against the scenes it builds (scenes::checkStrings). Throws ContentError.
std::shared_ptr<const GameContent> loadContent(const std::optional<std::filesystem::path>& dir);

// The built-in content, read once; for builders run outside a game session.
const std::shared_ptr<const GameContent>& builtInContent();

} // namespace scenes
