// Reading and checking items.toml, rooms.toml and strings.toml. Every problem is collected with its file, line and
// field, so a designer sees them all at once; content with any problem is refused whole.
#include "scenes/content/GameContent.h"

#include "platform/core/Culture.h"
#include "platform/core/PrintableText.h"
#include "scenes/GameScenes.h"
#include "scenes/content/ContentFileRead.h"
#include "scenes/content/ContentShape.h"
#include "scenes/content/EmbeddedContent.h"
#include "platform/render/Palette.h"
#include "platform/render/WorldLook.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace scenes {

namespace {

// Joins the problems with line breaks, one to a line, for ContentError's message. An empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& problem : problems) all += (all.empty() ? "" : "\n") + problem;
    return all;
}

// The 1-based line the parser recorded for a node. For a table written under a header it stands
// for the whole record, so problems without a field of their own can still point somewhere.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Problems of one file, each tied to a line and a field.
class Problems {
public:
    explicit Problems(std::string file) : file_(std::move(file)) {}
    // Builds one message, for example "rooms.toml:12: rooms[0].XPRate: is missing". The whole text
    // goes through printable(), because keys and values quoted from the file become part of it.
    void add(int line, const std::string& field, const std::string& what) {
        list_.push_back(engine::printable(file_ + ":" + std::to_string(line) + ": " + field + ": " + what));
    }
    // Appends to the common list rather than replacing it, so the problems of several files stand
    // together in the order in which parseContent reads them.
    void addTo(std::vector<std::string>& all) const { all.insert(all.end(), list_.begin(), list_.end()); }
    bool any() const { return !list_.empty(); }

private:
    std::string file_;
    std::vector<std::string> list_;
};

// Reads the fields of one table; a missing, wrongly typed or out-of-range field is a problem and
// leaves the record's default.
class FieldReader {
public:
    // Keeps references to the problem list and the table, so both must outlive the reader. The
    // path is the prefix of its field names; a nested reader gets its parent's name(key), which is
    // how "rooms[2].bots.count" comes about.
    FieldReader(Problems& problems, const toml::table& table, std::string path)
        : problems_(problems), table_(table), path_(std::move(path)) {}

    // An empty text is stored as well as reported. Callers rely on that: they skip their further
    // checks when the text is empty, so one mistake yields one problem.
    void text(const char* key, std::string& into) {
        const toml::node* node = field(key);
        if (!node) return;
        if (!node->is_string()) return wrongType(*node, key, "text in quotes");
        // The first star follows the pointer to the TOML value and the second takes the string out
        // of it. The pointer is null for another type, so the check above has to come first.
        into = **node->as_string();
        if (into.empty()) problems_.add(lineOf(*node), name(key), "must not be empty");
    }
    // `least` and `most` are both allowed values. On any problem `into` keeps what the caller put
    // there.
    void integer(const char* key, int& into, int least, int most = std::numeric_limits<int>::max()) {
        const toml::node* node = field(key);
        if (!node) return;
        if (!node->is_integer()) return wrongType(*node, key, "a whole number");
        // TOML integers have 64 bits, so the bounds are checked before the cast. 3000000000 is
        // refused here, where a direct cast to a 32-bit int would turn it into another number.
        std::int64_t value = **node->as_integer();
        if (value < least || value > std::numeric_limits<int>::max())
            return problems_.add(lineOf(*node), name(key),
                                 "must be " + std::to_string(least) + " or more and fit 32 bits, not " +
                                     std::to_string(value));
        if (value > most)
            return problems_.add(lineOf(*node), name(key),
                                 "must be at most " + std::to_string(most) + ", not " + std::to_string(value));
        into = static_cast<int>(value);
    }
    // A number of its unit; whole numbers are taken too. `positive` refuses 0 as well.
    void number(const char* key, float& into, bool positive) {
        const toml::node* node = field(key);
        if (!node) return;
        double value = 0.0;
        if (node->is_integer()) value = static_cast<double>(**node->as_integer());
        else if (node->is_floating_point()) value = **node->as_floating_point();
        else return wrongType(*node, key, "a number");
        // Checked as stored: a positive value too small for a float would be 0.
        float stored = static_cast<float>(value);
        // TOML can write nan and inf. NaN is neither above nor below a bound, so isfinite has to
        // catch it. With `positive`, 1e-50 passes as a double but is 0 once stored as a float, and
        // is refused for that.
        if (!std::isfinite(value) || value > 1e6 || value < 0.0 || (positive && !(stored > 0.0f)))
            return problems_.add(lineOf(*node), name(key),
                                 std::string(positive ? "must be above 0" : "must be 0 or more") +
                                     " (and at most a million), not " + formatted(value));
        into = stored;
    }
    // An optional name from a known set: a shape ("box") or a colour of the palette ("olive").
    template <class Value, class Lookup>
    void optionalName(const char* key, std::optional<Value>& into, Lookup lookup, const std::string& known) {
        // Looks the key up directly instead of through field(), which would report it as missing.
        // An absent key leaves `into` untouched, so a caller that uses one optional for two keys
        // must reset it in between.
        const toml::node* node = table_.get(key);
        if (!node) return;
        if (!node->is_string()) return wrongType(*node, key, "text in quotes");
        const std::string& text = **node->as_string();
        // An unknown name sets `into` to nullopt, even if it held a value before. Callers
        // therefore test it before they overwrite a default.
        into = lookup(text);
        if (!into) problems_.add(lineOf(*node), name(key), "\"" + text + "\" is none of " + known);
    }
    // An optional number within [least, most].
    void optionalNumber(const char* key, float& into, float least, float most) {
        const toml::node* node = table_.get(key);
        if (!node) return;
        double value = 0.0;
        if (node->is_integer()) value = static_cast<double>(**node->as_integer());
        else if (node->is_floating_point()) value = **node->as_floating_point();
        else return wrongType(*node, key, "a number");
        // Written as a negated "within" test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(value >= least && value <= most))
            return problems_.add(lineOf(*node), name(key),
                                 "must be from " + formatted(least) + " to " + formatted(most) + ", not " + formatted(value));
        into = static_cast<float>(value);
    }
    // An optional table; none when the key is left out.
    const toml::table* optionalTable(const char* key) {
        // Asks for the key first, since table() reports a missing one. A key that is there but
        // holds no table is still a problem, and gives nullptr as well.
        if (!table_.get(key)) return nullptr;
        return table(key);
    }
    // A colour written "#rrggbb" or as a name of the palette.
    void colour(const char* key, glm::vec4& into) {
        const toml::node* node = field(key);
        if (!node) return;
        if (!node->is_string()) return wrongType(*node, key, "a colour in quotes (\"#8899aa\" or a palette name)");
        const std::string& text = **node->as_string();
        // The "#rrggbb" form is tried first, then the palette. A malformed one such as "#88g9aa"
        // falls through to the palette lookup, and if that has no such name the message offers
        // both forms.
        if (auto named = hexColour(text).has_value() ? hexColour(text) : engine::paletteColour(text)) into = *named;
        else problems_.add(lineOf(*node), name(key), "\"" + text + "\" is no \"#rrggbb\" and none of " + engine::paletteNames());
    }
    void colour(const char* key, glm::vec3& into) {
        // Passes through the four-part version with an alpha of 1 and then drops the alpha. If the
        // field is missing or wrong, `full` still holds the old colour, so `into` comes out
        // unchanged.
        glm::vec4 full(into, 1.0f);
        colour(key, full);
        into = glm::vec3(full);
    }
    // A list of `N` numbers, each from `least` to `most`.
    template <int N>
    void numbers(const char* key, glm::vec<N, float>& into, float least, float most) {
        const toml::node* node = field(key);
        if (!node) return;
        const toml::array* list = node->as_array();
        // The numbers are gathered in `read` and copied to `into` after the last one has passed,
        // so a list with a bad third number does not leave two new values beside an old one.
        glm::vec<N, float> read(0.0f);
        // Settles the length before the loop, which dereferences get(i) without a test. A value
        // that is no list makes `list` null and ends here too.
        bool good = list && list->size() == std::size_t(N);
        for (int i = 0; good && i < N; ++i) {
            const toml::node& each = *list->get(std::size_t(i));
            // An element that is no number becomes NaN, which the isfinite test below turns into
            // the same problem as a number out of range.
            double value = each.is_integer() ? double(**each.as_integer())
                           : each.is_floating_point() ? **each.as_floating_point() : std::nan("");
            good = std::isfinite(value) && value >= least && value <= most;
            if (good) read[i] = float(value);
        }
        if (!good)
            return problems_.add(lineOf(*node), name(key),
                                 "must be a list of " + std::to_string(N) + " numbers from " + formatted(least) +
                                     " to " + formatted(most));
        into = read;
    }
    // Returns nullptr for a missing key and for a wrong type, both already reported, so callers
    // simply keep their defaults. The pointer leads into the parsed document and is valid as long
    // as that is.
    const toml::table* table(const char* key) {
        const toml::node* node = field(key);
        if (!node) return nullptr;
        if (!node->is_table()) {
            wrongType(*node, key, "a table { ... }");
            return nullptr;
        }
        return node->as_table();
    }
    // A key that is none of the record's fields is most likely a misspelt one.
    void refuseOthers(std::initializer_list<std::string_view> known) {
        // Compares the keys exactly, capitals included: "Skinname" is reported although "SkinName"
        // is known. A new field must be added to its record's list as well as read, or every file
        // that uses it is refused.
        for (auto&& [key, node] : table_)
            if (std::find(known.begin(), known.end(), key.str()) == known.end())
                problems_.add(lineOf(node), name(std::string(key.str()).c_str()), "is no field of this record");
    }
    std::string name(const char* key) const { return path_ + "." + key; }
    int line() const { return lineOf(table_); }
    // The field's own line, or the record's when the field is absent. That lets callers report a
    // range problem without first asking whether the key was written.
    int line(const char* key) const {
        const toml::node* node = table_.get(key);
        return node ? lineOf(*node) : line();
    }

private:
    // Takes exactly seven characters and digits in either case, and gives nullopt for anything
    // else. The result is opaque.
    static std::optional<glm::vec4> hexColour(const std::string& text) {
        if (text.size() != 7 || text[0] != '#') return std::nullopt;
        unsigned rgb = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            char c = text[i];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return std::nullopt;
            // Each digit shifts the earlier ones up by four bits. "#8899aa" becomes 0x8899aa,
            // which the return splits into 136, 153 and 170, or about 0.53, 0.6 and 0.67 of 255.
            rgb = rgb * 16 + unsigned(digit);
        }
        return glm::vec4(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f);
    }
    // Stream formatting keeps the numbers in messages short: 0.5 reads "0.5", where std::to_string
    // would give "0.500000".
    static std::string formatted(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The lookup for required fields and the one place in this reader that reports "is missing".
    // It tells the table's line, as an absent key has none.
    const toml::node* field(const char* key) {
        const toml::node* node = table_.get(key);
        if (!node) problems_.add(lineOf(table_), name(key), "is missing");
        return node;
    }
    void wrongType(const toml::node& node, const char* key, const char* wanted) {
        problems_.add(lineOf(node), name(key), std::string("must be ") + wanted);
    }

    Problems& problems_;
    const toml::table& table_;
    std::string path_;
};

// Line `line` (1-based) of the text, without its line end.
std::string_view lineAt(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t at = 1; at < line && start != std::string_view::npos; ++at) {
        start = text.find('\n', start);
        if (start != std::string_view::npos) ++start;
    }
    if (start == std::string_view::npos) return {};
    std::string_view rest = text.substr(start);
    rest = rest.substr(0, rest.find('\n'));
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    return rest;
}

// The key of a key-value line or the header of a table line, as written: the parser's own account of a
// key given twice repeats some of its characters.
std::string keyAsWritten(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // The open quote character, or 0 outside quotes. While it is set, "=", "#" and "]" belong to
    // the key, so `"a=b" = 1` gives `"a=b"` and not `"a`.
    char quote = 0;
    std::size_t end = 0;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (quote) {
            // In double quotes a backslash takes the next character with it, so an escaped quote
            // does not close the key. Single-quoted TOML keys have no escapes, hence the test of
            // the quote.
            if (c == '\\' && quote == '"') ++end;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // In a header, a "]" followed by another is passed over, so "[[tracks]]" ends at its
            // second closing bracket; the increment below then takes that bracket into the key. On
            // other lines the key ends before "=" or a comment.
            quote = c;
        } else if ((line.front() == '[' && c == ']' && (end + 1 >= line.size() || line[end + 1] != ']')) ||
                   (line.front() != '[' && (c == '=' || c == '#'))) {
            if (line.front() == '[') ++end;
            break;
        }
    }
    // A backslash at the very end of the line pushes `end` past the size, because both the escape
    // and the loop advance it. The minimum brings it back.
    std::string_view key = line.substr(0, std::min(end, line.size()));
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    return std::string(key);
}

// Parses one file; a syntax error is the file's only problem. A key written twice is one too.
std::optional<toml::table> parseFile(const ContentFile& file, std::vector<std::string>& problems) {
    // The shape is checked before the parser gets the text, and any problem there ends the work on
    // this file.
    if (auto shape = shapeProblems(file); !shape.empty()) {
        problems.insert(problems.end(), shape.begin(), shape.end());
        return std::nullopt;
    }
    try {
        return toml::parse(file.text, file.name);
    } catch (const toml::parse_error& error) {
        std::string description(error.description());
        const auto line = error.source().begin.line;
        std::string where = file.name + ":" + std::to_string(line) + ":" + std::to_string(error.source().begin.column);
        // The parser reports a repeated key through the same exception as a syntax error, so the
        // two are told apart by its wording; "redefin" covers both "redefine" and "redefinition".
        // If the library's messages change, such keys are reported as syntax errors.
        if (description.find("redefin") != std::string::npos)
            problems.push_back(
                engine::printable(where + ": a key given twice: " + keyAsWritten(lineAt(file.text, line))));
        else problems.push_back(engine::printable(where + ": syntax: " + description));
        return std::nullopt;
    }
}

// The tables of the array at key, each with its path "key[i]".
std::vector<std::pair<const toml::table*, std::string>> records(Problems& problems, const toml::table& root,
                                                                const char* key, const toml::node*& arrayNode) {
    std::vector<std::pair<const toml::table*, std::string>> found;
    // Handed back so that callers can tell a missing key (null) from one that holds something else
    // or a list. They report a wrong number of records just for a real list, since the other cases
    // are already problems here.
    arrayNode = root.get(key);
    if (!arrayNode) {
        problems.add(1, key, "is missing");
        return found;
    }
    const toml::array* array = arrayNode->as_array();
    if (!array) {
        problems.add(lineOf(*arrayNode), key, "must be a list of records");
        return found;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        const toml::node& element = *array->get(i);
        // The path carries the index in the file. An element that is no record is left out of the
        // result, but those after it keep their own numbers.
        if (const toml::table* table = element.as_table()) found.emplace_back(table, path);
        else problems.add(lineOf(element), path, "must be a record { ... }");
    }
    return found;
}

// The letter and two digits, such as "K07" for the letter K. The casts matter, as isdigit is
// undefined for a negative char, which a byte of a non-ASCII letter can be.
bool wellFormedCode(const std::string& code, char letter) {
    return code.size() == 3 && code[0] == letter && std::isdigit(static_cast<unsigned char>(code[1])) &&
           std::isdigit(static_cast<unsigned char>(code[2]));
}

// The switch has no default label, so compilers that warn about unhandled enum values point here
// when a category is added. The return after it serves values outside the enum.
engine::ItemSlot slotOf(profile::Category category) {
    switch (category) {
    case profile::Category::Skin: return engine::ItemSlot::Outfit;
    case profile::Category::Hair: return engine::ItemSlot::Hair;
    case profile::Category::Beard: return engine::ItemSlot::Beard;
    case profile::Category::Helmet: return engine::ItemSlot::Helmet;
    case profile::Category::Acess: return engine::ItemSlot::Accessory;
    case profile::Category::Pistol: return engine::ItemSlot::Pistol;
    case profile::Category::Rifle: return engine::ItemSlot::Rifle;
    case profile::Category::Knife: return engine::ItemSlot::Knife;
    }
    return engine::ItemSlot::Outfit;
}

// The look: its category's slot, a colour for every item, a shape for worn items, a tone for skins
// (a colour or tone left out keeps ItemLook's).
void readLook(FieldReader& fields, engine::ItemLook& look, profile::Category category) {
    look.slot = slotOf(category);
    auto colour = [](const std::string& name) { return engine::paletteColour(name); };
    std::optional<glm::vec4> named;
    fields.optionalName("colour", named, colour, engine::paletteNames());
    if (named) look.colour = *named;
    // `named` is used for both fields, and optionalName leaves it alone when the key is absent.
    // Without the reset, an item's colour would also become its tone.
    named.reset();
    // Tone is read for skins alone, and mesh below for worn items alone. Elsewhere these keys stay
    // unread and readCategory's refuseOthers reports them.
    if (category == profile::Category::Skin) fields.optionalName("tone", named, colour, engine::paletteNames());
    if (named) look.tone = *named;
    bool worn = category == profile::Category::Hair || category == profile::Category::Beard ||
                category == profile::Category::Helmet || category == profile::Category::Acess;
    if (worn)
        fields.optionalName(
            "mesh", look.mesh, [](const std::string& name) { return engine::meshShapeNamed(name); },
            "box, capsule, cylinder, sphere");
}

// One of a part's shapes by its name, among those a category's weapons may have.
template <class Shape>
void readShape(FieldReader& fields, const char* key, Shape& into, std::initializer_list<Shape> allowed) {
    // The list in the message and the lookup below both come from `allowed`, so they cannot
    // disagree. A shape that exists but does not suit the category, such as Magazine::Cylinder for
    // a rifle, is refused like an unknown name.
    std::string known;
    for (Shape shape : allowed) known += (known.empty() ? "" : ", ") + std::string(engine::partName(shape));
    std::optional<Shape> found;
    fields.optionalName(
        key, found,
        [&](const std::string& name) -> std::optional<Shape> {
            for (Shape shape : allowed)
                if (engine::partName(shape) == name) return shape;
            return std::nullopt;
        },
        known);
    if (found) into = *found;
}

// Meant for weapon categories; whatever is neither Pistol nor Knife counts as a rifle.
engine::WeaponShape weaponShapeOf(profile::Category category) {
    if (category == profile::Category::Pistol) return engine::WeaponShape::Pistol;
    if (category == profile::Category::Knife) return engine::WeaponShape::Knife;
    return engine::WeaponShape::Rifle;
}

// How a weapon is built: the table `parts` of its category's parts, each left out keeping the usual one.
void readParts(Problems& problems, FieldReader& fields, engine::ItemLook& look, profile::Category category) {
    const toml::table* table = fields.optionalTable("parts");
    if (!table) return;
    // Reads the nested table under its full path, so a problem names "parts.barrel" together with
    // the item it belongs to.
    FieldReader parts(problems, *table, fields.name("parts"));
    using Stock = engine::StockShape;
    using Magazine = engine::MagazineShape;
    using Sight = engine::SightShape;
    // Starts from the usual weapon of the category, since each reader below changes its part only
    // when the file gives an acceptable one.
    engine::WeaponParts built = engine::defaultParts(weaponShapeOf(category));
    // The limits, the shapes and the accepted keys differ by category, so a "blade" on a rifle is
    // reported as no field. The default case builds a knife while weaponShapeOf falls back to a
    // rifle; a new weapon category needs a case in both.
    switch (category) {
    case profile::Category::Rifle:
        parts.optionalNumber("body", built.body, 0.2f, 1.0f);
        parts.optionalNumber("barrel", built.barrel, 0.05f, 1.0f);
        readShape(parts, "stock", built.stock, {Stock::None, Stock::Folding, Stock::Fixed, Stock::Heavy});
        readShape(parts, "magazine", built.magazine, {Magazine::Box, Magazine::Curved, Magazine::Drum});
        readShape(parts, "sight", built.sight, {Sight::Iron, Sight::Dot, Sight::Scope});
        parts.refuseOthers({"body", "barrel", "stock", "magazine", "sight"});
        break;
    case profile::Category::Pistol:
        parts.optionalNumber("barrel", built.barrel, 0.05f, 0.4f);
        readShape(parts, "magazine", built.magazine, {Magazine::Box, Magazine::Curved, Magazine::Cylinder});
        readShape(parts, "sight", built.sight, {Sight::Iron, Sight::Dot});
        parts.refuseOthers({"barrel", "magazine", "sight"});
        break;
    default:
        parts.optionalNumber("blade", built.blade, 0.05f, 0.6f);
        readShape(parts, "guard", built.guard, {engine::GuardShape::None, engine::GuardShape::Cross});
        parts.refuseOthers({"blade", "guard"});
        break;
    }
    look.parts = built;
}

// A field left out keeps WeaponDef's default.
engine::character::WeaponDef readWeapon(FieldReader& fields, const ItemRecord& item, const CategoryContent& content) {
    engine::character::WeaponDef def;
    def.name = item.code;
    def.sound = content.shotSound;
    def.hitSound = content.hitSound;
    fields.number("damage", def.damage, true);
    fields.number("fireInterval", def.fireInterval, true);
    fields.number("range", def.range, true);
    fields.number("spread", def.spread, false);
    fields.integer("magazine", def.magazine, 0);
    fields.number("reload", def.reloadSeconds, false);
    return def;
}

bool knownTrack(const std::vector<engine::MusicTrack>& tracks, const std::string& name) {
    return std::any_of(tracks.begin(), tracks.end(), [&](const engine::MusicTrack& track) { return track.name == name; });
}

// ---- music --------------------------------------------------------------------------------------

std::optional<int> rootNote(const std::string& key) {
    // Note numbers rise by one for each semitone: two between most neighbouring letters, but one
    // from E to F. A sharp adds one and a flat takes one away, so "F#" is 54 and "Bb" is 58.
    // Letters must be capitals, and anything after the sign is refused by the length test.
    static constexpr std::pair<char, int> letters[] = {{'C', 48}, {'D', 50}, {'E', 52}, {'F', 53},
                                                       {'G', 55}, {'A', 57}, {'B', 59}};
    if (key.empty() || key.size() > 2) return std::nullopt;
    for (auto [letter, note] : letters)
        if (key[0] == letter) {
            if (key.size() == 1) return note;
            if (key[1] == '#') return note + 1;
            if (key[1] == 'b') return note - 1;
        }
    return std::nullopt;
}

void readWaveform(Problems& problems, FieldReader& fields, const toml::table& table, const char* key,
                  engine::Waveform& into) {
    std::string name;
    fields.text(key, name);
    // An empty name means that text() has already reported the field as missing, mistyped or
    // empty. Past this point the key is known to be there, so table.get(key) below is not null.
    if (name.empty()) return;
    // The position of the name is cast to the enum, so waveformNames must stay in the order of
    // engine::Waveform's values. The message spells the names out and has to follow a change too.
    for (std::size_t i = 0; i < engine::waveformNames.size(); ++i)
        if (name == engine::waveformNames[i]) return void(into = engine::Waveform(i));
    problems.add(lineOf(*table.get(key)), fields.name(key), "\"" + name + "\" is none of sine, triangle, square, saw");
}

void readPattern(Problems& problems, FieldReader& fields, const toml::table& table, const char* key,
                 std::string& into) {
    fields.text(key, into);
    // One character for each step of the bar, such as "x...x...x...x..." for a hit on every beat.
    // Capitals and spaces are refused. An empty pattern is passed over below, as text() has told
    // of it.
    bool wellFormed = into.size() == std::size_t(engine::MusicTrack::stepsPerBar) &&
                      into.find_first_not_of("x.") == std::string::npos;
    if (!into.empty() && !wellFormed)
        problems.add(lineOf(*table.get(key)), fields.name(key), "must be 16 steps of x (a hit) and . (a rest)");
}

void readChords(Problems& problems, FieldReader& fields, const toml::table& table, std::vector<int>& into) {
    const toml::node* node = table.get("chords");
    if (!node) return problems.add(fields.line(), fields.name("chords"), "is missing");
    const toml::array* list = node->as_array();
    // A list of more than 16 bars or of none is bad from the start. The loop still goes through
    // the elements, but however many are wrong, a single problem covers the whole list.
    bool good = list && !list->empty() && list->size() <= 16;
    if (list)
        for (const toml::node& each : *list) {
            if (!each.is_integer() || **each.as_integer() < 1 || **each.as_integer() > 7) good = false;
            else into.push_back(int(**each.as_integer()));
        }
    if (!good)
        problems.add(lineOf(*node), fields.name("chords"), "must list 1 to 16 bars, each a scale degree from 1 to 7");
}

std::vector<engine::MusicTrack> readTracks(Problems& problems, const toml::table& root) {
    std::vector<engine::MusicTrack> tracks;
    // Returning before records() is what makes the tracks optional, since records() reports a
    // missing key.
    if (!root.get("tracks")) return tracks; // no music at all
    const toml::node* arrayNode = nullptr;
    std::set<std::string> names;
    for (auto& [table, path] : records(problems, root, "tracks", arrayNode)) {
        FieldReader fields(problems, *table, path);
        engine::MusicTrack track;
        fields.text("name", track.name);
        // insert() says whether the name was new, so the second track of a name is the one
        // reported. Names must be unique because rooms and the menu refer to tracks by them.
        if (!track.name.empty() && !names.insert(track.name).second)
            problems.add(fields.line("name"), fields.name("name"), "\"" + track.name + "\" is used by another track");
        fields.number("tempo", track.tempo, true);
        // number() refuses what is not above 0; the narrower range is checked here. A tempo of 300
        // passes the first and fails the second, while one refused by number() is judged here by
        // its default.
        if (track.tempo < 40.0f || track.tempo > 240.0f)
            problems.add(fields.line("tempo"), fields.name("tempo"), "must be from 40 to 240 beats a minute");
        std::string key, mode;
        fields.text("key", key);
        if (auto note = rootNote(key)) track.root = *note;
        else if (!key.empty())
            problems.add(fields.line("key"), fields.name("key"), "\"" + key + "\" is no note (C to B, with # or b)");
        fields.text("mode", mode);
        // An unknown mode leaves `minor` at its default. An empty one was already reported by
        // text().
        if (mode == "major" || mode == "minor") track.minor = mode == "minor";
        else if (!mode.empty()) problems.add(fields.line("mode"), fields.name("mode"), "must be \"major\" or \"minor\"");
        readChords(problems, fields, *table, track.chords);
        readWaveform(problems, fields, *table, "lead", track.lead);
        readWaveform(problems, fields, *table, "bass", track.bass);
        readPattern(problems, fields, *table, "kick", track.kick);
        readPattern(problems, fields, *table, "snare", track.snare);
        readPattern(problems, fields, *table, "hat", track.hat);
        fields.integer("seed", track.seed, 0);
        fields.number("busy", track.busy, false);
        if (track.busy > 1.0f) problems.add(fields.line("busy"), fields.name("busy"), "must be from 0 to 1");
        fields.refuseOthers({"name", "tempo", "key", "mode", "chords", "lead", "bass", "kick", "snare", "hat", "seed",
                             "busy"});
        tracks.push_back(std::move(track));
    }
    return tracks;
}

// The menu's track is one of the file's.
void readMenuMusic(Problems& problems, const toml::table& root, GameContent& content) {
    const toml::node* menu = root.get("menuMusic");
    if (!menu) return; // a menu without music
    if (!menu->is_string()) return problems.add(lineOf(*menu), "menuMusic", "must name the menu's track");
    content.menuMusic = **menu->as_string();
    if (!knownTrack(content.tracks, content.menuMusic))
        problems.add(lineOf(*menu), "menuMusic", "\"" + content.menuMusic + "\" is no track of [[tracks]]");
}

ItemList readCategory(Problems& problems, const toml::table& root, const profile::ItemCategory& category,
                      std::set<std::string>& codes) {
    // categoryContent is indexed by the enum's value, so its entries must stand in the order of
    // profile::Category. The entry gives the key of the category's list and the letter of its
    // codes.
    const CategoryContent& content = categoryContent[static_cast<std::size_t>(category.category)];
    // Categories equipped by index are the weapons here: they get a WeaponDef and may have
    // `parts`.
    bool weapon = category.equippedBy == profile::Equipped::ByIndex;
    ItemList list{category.category, {}};
    const toml::node* arrayNode = nullptr;
    for (auto& [table, path] : records(problems, root, content.key, arrayNode)) {
        FieldReader fields(problems, *table, path);
        ItemRecord item;
        item.line = fields.line();
        fields.text("code", item.code);
        fields.text("SkinName", item.SkinName);
        fields.integer("Valor", item.Valor, 0);
        engine::ItemLook look;
        readLook(fields, look, category.category);
        if (weapon) {
            // The item is read field by field above because readWeapon copies its code. The
            // definition is shared as const, so nothing can change it through the item later.
            item.weapon = std::make_shared<const engine::character::WeaponDef>(readWeapon(fields, item, content));
            readParts(problems, fields, look, category.category);
            fields.refuseOthers({"code", "SkinName", "Valor", "colour", "damage", "fireInterval", "range", "spread",
                                 "magazine", "reload", "parts"});
        } else if (category.category == profile::Category::Skin) {
            fields.refuseOthers({"code", "SkinName", "Valor", "colour", "tone"});
        } else {
            fields.refuseOthers({"code", "SkinName", "Valor", "colour", "mesh"});
        }
        // Copied into a const object after readParts has run; made any earlier, it would miss the
        // parts.
        item.look = std::make_shared<const engine::ItemLook>(look);
        if (!item.code.empty() && !wellFormedCode(item.code, content.letter))
            problems.add(fields.line("code"), fields.name("code"),
                         "\"" + item.code + "\" is not the letter " + content.letter + " and two digits");
        else if (!item.code.empty() && !codes.insert(item.code).second)
            problems.add(fields.line("code"), fields.name("code"), "\"" + item.code + "\" is used by another item");
        list.items.push_back(std::move(item));
    }
    // Records with problems are in the list as well, so a faulty field does not also cause a wrong
    // count. The number must match exactly: a profile that keeps 10 items of a category refuses 9
    // as well as 11.
    if (arrayNode && arrayNode->is_array() && list.items.size() != category.items)
        problems.add(lineOf(*arrayNode), content.key,
                     std::to_string(list.items.size()) + " items where the profile keeps " +
                         std::to_string(category.items));
    return list;
}

match::BotParameters readBots(Problems& problems, FieldReader& room) {
    match::BotParameters bots;
    const toml::table* table = room.table("bots");
    // table() has reported the missing or mistyped table, so the defaults go back and add no
    // further problems.
    if (!table) return bots;
    FieldReader fields(problems, *table, room.name("bots"));
    fields.integer("count", bots.count, 1, match::BotParameters::mostCount);
    fields.number("health", bots.health, true);
    fields.number("aimError", bots.aimError, false);
    fields.number("reactionTime", bots.reactionTime, false);
    fields.number("aggression", bots.aggression, false);
    // number() knows no upper limit of 1, so the range is finished here.
    if (bots.aggression > 1.0f) {
        problems.add(fields.line("aggression"), fields.name("aggression"), "must be from 0 to 1");
        bots.aggression = 1.0f;
    }
    fields.number("fireInterval", bots.fireInterval, false);
    fields.refuseOthers({"count", "health", "aimError", "reactionTime", "aggression", "fireInterval"});
    return bots;
}

// Where a room's bot count is written, or the room's own line when it is not.
int botCountLine(const toml::table& room) {
    const toml::node* bots = room.get("bots");
    // Tests each step before going on, because `bots` may be missing or no table at all, which
    // readBots has reported by then.
    const toml::node* count = bots && bots->is_table() ? bots->as_table()->get("count") : nullptr;
    return count ? lineOf(*count) : lineOf(room);
}

// `surface` comes in by value with the look's default and goes back changed, so a colour or scale
// that was refused leaves the default in place.
engine::Surface readSurface(Problems& problems, FieldReader& look, const char* key, engine::Surface surface) {
    const toml::table* table = look.table(key);
    if (!table) return surface;
    FieldReader fields(problems, *table, look.name(key));
    fields.colour("colour", surface.colour);
    std::optional<engine::SurfacePattern> pattern;
    fields.optionalName("pattern", pattern, engine::surfacePatternNamed, engine::surfacePatternNames());
    // A pattern left out means Plain, whatever pattern the default surface had. An unknown name
    // ends here too, after optionalName has reported it.
    surface.pattern = pattern.value_or(engine::SurfacePattern::Plain);
    fields.number("scale", surface.scale, true);
    fields.refuseOthers({"colour", "pattern", "scale"});
    return surface;
}

// How the room's arena is drawn; a room without a look keeps the plain one.
match::RoomLook readLook(Problems& problems, FieldReader& room) {
    match::RoomLook look;
    const toml::table* table = room.optionalTable("look");
    // The look as a whole may be left out, but once the table is there its fields are required:
    // colour(), numbers() and number() report each missing one.
    if (!table) return look;
    FieldReader fields(problems, *table, room.name("look"));
    std::optional<match::PropKit> kit;
    fields.optionalName("props", kit, match::propKitNamed, match::propKitNames());
    // optionalName says nothing about an absent key, and `props` is required, so its absence is
    // reported separately.
    if (!table->get("props")) problems.add(fields.line(), fields.name("props"), "is missing");
    look.props = kit.value_or(match::PropKit::Yard);
    engine::WorldLook& world = look.world;
    fields.colour("sky", world.zenith);
    fields.colour("horizon", world.horizon);
    fields.numbers("sun", world.towardsSun, -1.0f, 1.0f);
    // numbers() limits each part to -1 to 1, but the height needs more: [0.5, 0.05, 0.3] passes
    // there and is refused here.
    if (world.towardsSun.y < 0.1f) {
        problems.add(fields.line("sun"), fields.name("sun"), "must point up into the sky (its second number 0.1 or more)");
        world.towardsSun.y = 0.1f;
    }
    fields.colour("sunColour", world.sunColour);
    fields.number("ambient", world.ambient, false);
    if (world.ambient > 1.0f) {
        problems.add(fields.line("ambient"), fields.name("ambient"), "must be from 0 to 1");
        world.ambient = 1.0f;
    }
    glm::vec2 haze(world.hazeFrom, world.hazeTo);
    fields.numbers("haze", haze, 0.0f, 10000.0f);
    // Equal ends are refused along with reversed ones, so an accepted haze has a distance over
    // which to thicken.
    if (haze.y <= haze.x) problems.add(fields.line("haze"), fields.name("haze"), "must end farther than it starts");
    world.hazeFrom = haze.x, world.hazeTo = haze.y;
    look.ground = readSurface(problems, fields, "ground", look.ground);
    look.walls = readSurface(problems, fields, "walls", look.walls);
    look.cover = readSurface(problems, fields, "cover", look.cover);
    fields.refuseOthers({"props", "sky", "horizon", "sun", "sunColour", "ambient", "haze", "ground", "walls", "cover"});
    return look;
}

std::vector<match::RoomDef> readRooms(Problems& problems, const toml::table& root, std::span<const int> playScenes,
                                      const std::vector<engine::MusicTrack>& tracks) {
    std::vector<match::RoomDef> rooms;
    const toml::node* arrayNode = nullptr;
    int botsInAll = 0;
    for (auto& [table, path] : records(problems, root, "rooms", arrayNode)) {
        FieldReader fields(problems, *table, path);
        // Tested before the room is read, so the first room beyond the limit is reported once and
        // the rest are not read. Faulty rooms count as well, since they are stored too.
        if (rooms.size() == std::size_t(match::RoomDef::mostRooms)) {
            problems.add(fields.line(), path,
                         "is a room too many: there are at most " + std::to_string(match::RoomDef::mostRooms));
            break;
        }
        match::RoomDef room;
        room.line = fields.line();
        fields.text("RoomName", room.RoomName);
        fields.integer("XPRate", room.XPRate, 0);
        fields.integer("GoldGain", room.GoldGain, 0);
        fields.integer("Dificult", room.Dificult, 0);
        fields.integer("GoldWaste", room.GoldWaste, 0);
        // Stays at -1 when the field is missing, mistyped or negative. The lookup below is then
        // skipped, and the designer sees one problem instead of two.
        int scene = -1;
        fields.integer("scene", scene, 0);
        if (scene >= 0 && std::find(playScenes.begin(), playScenes.end(), scene) == playScenes.end())
            problems.add(fields.line("scene"), fields.name("scene"),
                         "no play scene has build index " + std::to_string(scene));
        room.scene = scene;
        room.bots = readBots(problems, fields);
        if (table->get("music")) fields.text("music", room.music); // a room without music plays none
        // `tracks` must already be filled, which is why parseContent reads the tracks before the
        // rooms.
        if (!room.music.empty() && !knownTrack(tracks, room.music))
            problems.add(fields.line("music"), fields.name("music"), "\"" + room.music + "\" is no track of [[tracks]]");
        room.look = readLook(problems, fields);
        fields.refuseOthers({"RoomName", "XPRate", "GoldGain", "Dificult", "GoldWaste", "scene", "bots", "music", "look"});
        // Remembers whether the total was still allowed before this room, so just the room that
        // crosses the limit is reported. With a limit of 100 and rooms of 60, 50 and 10 bots, the
        // second is told with 110 and the third is passed over.
        bool within = botsInAll <= match::BotParameters::mostInAllRooms;
        botsInAll += room.bots.count;
        if (within && botsInAll > match::BotParameters::mostInAllRooms)
            problems.add(botCountLine(*table), fields.name("bots") + ".count",
                         "brings the bots of all rooms to " + std::to_string(botsInAll) + ", more than the " +
                             std::to_string(match::BotParameters::mostInAllRooms) + " they may hold");
        rooms.push_back(std::move(room));
    }
    if (arrayNode && arrayNode->is_array() && rooms.empty()) problems.add(lineOf(*arrayNode), "rooms", "holds no room");
    return rooms;
}

// One culture's labels: a flat table of object paths and their texts, path = "text".
std::vector<StringRecord> readStringTable(Problems& problems, const toml::table& table) {
    std::vector<StringRecord> strings;
    for (auto&& [key, node] : table) {
        std::string path(key.str());
        if (!node.is_string()) {
            problems.add(lineOf(node), path, "must be text in quotes");
            // A value that is no text gives no record. Records with an empty text or a bad path
            // are kept, which does no harm because the problem refuses the whole content.
            continue;
        }
        StringRecord record{path, **node.as_string(), lineOf(node)};
        if (record.text.empty()) problems.add(record.line, path, "must not be empty");
        // The empty test comes first because front() and back() must not be called on an empty
        // string. "Canvas/Title" passes; "/Title", "Title/" and "Canvas//Title" do not.
        bool wellFormed =
            !path.empty() && path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos;
        if (!wellFormed) problems.add(record.line, path, "is no object path (names joined by \"/\")");
        strings.push_back(std::move(record));
    }
    // The table hands its keys out sorted; in the order of their lines, a label that overlaps an
    // earlier line's (a pattern and a path) is the one told.
    std::stable_sort(strings.begin(), strings.end(), [](auto& a, auto& b) { return a.line < b.line; });
    return strings;
}

// A table per culture: [en], the default, holds every label; another culture's table ["pt-BR"]
// holds the labels it gives in its own words, each for a path that [en] has.
void readStrings(Problems& problems, const toml::table& root, GameContent& content) {
    const toml::node* english = root.get(defaultStringsCulture);
    if (!english || !english->is_table()) {
        problems.add(1, defaultStringsCulture, "is missing: the table [en] holds every label");
        return;
    }
    // Read ahead of the other cultures, whatever the order in the file, because their paths are
    // checked against these labels.
    content.strings = readStringTable(problems, *english->as_table());
    for (auto&& [key, node] : root) {
        std::string name(key.str());
        if (name == defaultStringsCulture) continue;
        std::optional<std::string> culture = engine::parseCultureName(name);
        // The name must come out of parseCultureName unchanged, so another spelling of a culture
        // is refused instead of making a second table for it. stringsFor compares these names
        // exactly.
        if (!culture || culture->empty() || *culture != name || !node.is_table()) {
            problems.add(lineOf(node), name, "is no culture's table (such as [\"pt-BR\"] or [\"zh-CN\"])");
            continue;
        }
        // The reference into `cultures` holds because nothing is added to that vector until the
        // next turn of the loop.
        CultureStrings& table = content.cultures.emplace_back(CultureStrings{name, {}});
        for (StringRecord& record : readStringTable(problems, *node.as_table())) {
            bool inEnglish = std::any_of(content.strings.begin(), content.strings.end(),
                                         [&](const StringRecord& each) { return each.path == record.path; });
            if (!inEnglish) problems.add(record.line, name + "." + record.path, "is not in the [en] table");
            else table.strings.push_back(std::move(record));
        }
    }
}

} // namespace

// The base class is initialised before the members, so joined() reads the problems before they are
// moved into problems_.
ContentError::ContentError(std::vector<std::string> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

// The [en] labels with the texts of one culture laid over them. The exact culture wins, then the
// first table of the same language: with just "pt-BR" present, "pt-PT" gets its labels, and "fr"
// gets the English ones.
std::vector<StringRecord> GameContent::stringsFor(const std::string& culture) const {
    // The part before the first hyphen. Without a hyphen find() gives npos and substr keeps the
    // whole name, so "pt" and "pt-BR" count as the same language.
    auto language = [](const std::string& name) { return name.substr(0, name.find('-')); };
    const CultureStrings* chosen = nullptr;
    for (const CultureStrings& table : cultures)
        if (table.culture == culture) chosen = &table;
    for (const CultureStrings& table : cultures)
        if (!chosen && !culture.empty() && language(table.culture) == language(culture)) chosen = &table;
    std::vector<StringRecord> labels = strings;
    if (!chosen) return labels;
    // Paths, order and number of labels stay those of [en]; just the text is replaced. A label
    // that the culture lacks stays English.
    for (StringRecord& label : labels)
        for (const StringRecord& own : chosen->strings)
            if (own.path == label.path) label.text = own.text;
    return labels;
}

ContentFiles builtInContentFiles() {
    return {{"items.toml", std::string(embeddedItemsToml())},
            {"rooms.toml", std::string(embeddedRoomsToml())},
            {"strings.toml", std::string(embeddedStringsToml())}};
}

namespace {

bool absent(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself and not at its target. With the error code it does
    // not throw, and an error other than "not found" counts as present, so it comes up when the
    // file is read instead of quietly giving the built-in copy.
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

// DIR/NAME when the folder holds it (a link to nowhere counts as held, and is refused as unreadable),
// else the built-in copy.
ContentFile fileOrBuiltIn(const std::filesystem::path& dir, const ContentFile& builtIn) {
    const auto path = dir / builtIn.name;
    if (absent(path)) return builtIn;
    // The file is named by its path, which then stands at the head of its problems and points the
    // designer to the right folder. A file that cannot be read throws at once, before the others
    // are checked.
    return {path.string(), readContentFile(path)};
}

} // namespace

ContentFiles readContentFiles(const std::filesystem::path& dir) {
    const ContentFiles builtIn = builtInContentFiles();
    // Each file is chosen on its own: a folder with just rooms.toml uses it together with the
    // built-in items and strings.
    ContentFiles files{fileOrBuiltIn(dir, builtIn.items), fileOrBuiltIn(dir, builtIn.rooms),
                       fileOrBuiltIn(dir, builtIn.strings)};
    // A built-in copy keeps its bare name, so three unchanged names mean that the folder supplied
    // nothing. That is an error, as a mistyped folder would otherwise go unnoticed behind the
    // built-in content.
    if (files.items.name == builtIn.items.name && files.rooms.name == builtIn.rooms.name &&
        files.strings.name == builtIn.strings.name)
        throw ContentError(
            {engine::printable(dir.string()) + ": holds none of items.toml, rooms.toml and strings.toml"});
    return files;
}

GameContent parseContent(const ContentFiles& files, std::span<const int> playScenes) {
    // Collects the problems of all three files. A file that does not parse is skipped, but the
    // next ones are still checked, so one run can report a syntax error in items.toml and a bad
    // field in rooms.toml.
    std::vector<std::string> all;
    GameContent content;
    if (auto root = parseFile(files.items, all)) {
        Problems problems(files.items.name);
        // Lives outside the loop so that codes are compared across categories.
        std::set<std::string> codes;
        for (const auto& category : profile::itemCategories)
            content.categories[static_cast<std::size_t>(category.category)] =
                readCategory(problems, *root, category, codes);
        std::vector<std::string_view> known;
        for (const auto& category : categoryContent) known.push_back(category.key);
        // A misspelt category is reported here under the name it was given, besides the missing
        // list that readCategory reports under the right one.
        for (auto&& [key, node] : *root)
            if (std::find(known.begin(), known.end(), key.str()) == known.end())
                problems.add(lineOf(node), std::string(key.str()), "is no item category");
        problems.addTo(all);
    }
    if (auto root = parseFile(files.rooms, all)) {
        Problems problems(files.rooms.name);
        // The order matters: rooms and menu music name tracks, and both are checked against
        // content.tracks.
        content.tracks = readTracks(problems, *root);
        content.rooms = readRooms(problems, *root, playScenes, content.tracks);
        readMenuMusic(problems, *root, content);
        for (auto&& [key, node] : *root)
            if (key.str() != "rooms" && key.str() != "tracks" && key.str() != "menuMusic")
                problems.add(lineOf(node), std::string(key.str()), "is none of \"rooms\", \"tracks\" and \"menuMusic\"");
        problems.addTo(all);
    }
    content.stringsFile = files.strings.name;
    if (auto root = parseFile(files.strings, all)) {
        Problems problems(files.strings.name);
        readStrings(problems, *root, content);
        problems.addTo(all);
    }
    // The partly filled content is dropped here, so the defaults that stood in for bad fields
    // never reach a caller.
    if (!all.empty()) throw ContentError(std::move(all));
    return content;
}

std::shared_ptr<const GameContent> loadContent(const std::optional<std::filesystem::path>& dir) {
    ContentFiles files = dir ? readContentFiles(*dir) : builtInContentFiles();
    auto content = std::make_shared<const GameContent>(parseContent(files, playSceneIndexes));
    // Runs on content that has already passed parseContent, so its problems are told after those
    // of the files themselves and not along with them.
    if (auto problems = checkStrings(content); !problems.empty()) throw ContentError(std::move(problems));
    return content;
}

const std::shared_ptr<const GameContent>& builtInContent() {
    // Loaded at the first call and kept until the program ends. C++ lets one thread do this while
    // others wait; if loading throws, the next call tries again.
    static const std::shared_ptr<const GameContent> content = loadContent(std::nullopt);
    return content;
}

} // namespace scenes
