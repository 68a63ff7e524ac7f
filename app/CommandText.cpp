/*
 * Scans JSON text in place, without building a tree. The two line scanners keep a bracket depth
 * and jump over strings whole, so brackets, commas and colons inside quotes have no effect. Field
 * texts are views into the caller's line and live only as long as it does; withNumberIdAsZero also
 * uses the view's position to splice the line.
 */
#include "app/CommandText.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// From the opening quote at `at`, the place just past the closing one.
std::size_t pastString(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // Skips the escaped character, so the inner quote of "a\"b" does not end the string.
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether a quoted string is the key; a colon with no string before it has an empty one.
bool keyIs(std::string_view quoted, std::string_view key) {
    if (quoted.size() < 2 || quoted.back() != '"') return false;
    if (quoted.find('\\') == std::string_view::npos) return quoted.substr(1, quoted.size() - 2) == key;
    auto decoded = nlohmann::json::parse(quoted, nullptr, false); // escapes spell the same key
    return decoded.is_string() && decoded.get_ref<const std::string&>() == key;
}

} // namespace

int nestingDepth(std::string_view line, int limit) {
    int depth = 0, deepest = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            // One short of the place past the string, because the loop adds one.
            i = pastString(line, i) - 1;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With a limit of 64 this returns 65 at the 65th open bracket, which is enough to
            // refuse the line.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<std::string_view> topLevelFieldText(std::string_view line, std::string_view key) {
    std::optional<std::string_view> found;
    int depth = 0;
    std::string_view lastString;        // the latest string at depth 1: a key when a ':' follows
    std::size_t valueStart = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            std::size_t end = pastString(line, i);
            // Strings in nested objects are passed over, so an inner "id" is not taken for the
            // command's own.
            if (depth == 1) lastString = line.substr(i, end - i);
            i = end - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (depth == 1 && c == ':') {
            valueStart = keyIs(lastString, key) ? i + 1 : std::string_view::npos;
        } else if ((depth == 1 && c == ',') || (depth == 1 && c == '}')) {
            // In {"id": 7 ,"a":1} the comma ends the value and 7 is kept. A later match overwrites
            // it.
            if (valueStart != std::string_view::npos) found = trimmed(line.substr(valueStart, i - valueStart));
            valueStart = std::string_view::npos;
            if (c == '}') --depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return found;
}

bool isJsonNumber(std::string_view text) {
    std::size_t at = 0;
    auto digit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    auto digits = [&] {
        const std::size_t from = at;
        while (digit()) ++at;
        return at > from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    // A leading zero stands alone: after the 0 of "01" the 1 is left over, and the final test
    // refuses it.
    if (at < text.size() && text[at] == '0') ++at;
    else if (!digits()) return false;
    // The comma expression steps past the point and then requires a digit, so "1." fails.
    if (at < text.size() && text[at] == '.' && (++at, !digits())) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

std::optional<std::string> withNumberIdAsZero(std::string_view line) {
    std::optional<std::string_view> id = topLevelFieldText(line, "id");
    if (!id || !isJsonNumber(*id)) return std::nullopt;
    const auto at = static_cast<std::size_t>(id->data() - line.data());
    // Turns {"id":1E400,"x":2} into {"id":0,"x":2}, leaving the rest byte for byte.
    return std::string(line.substr(0, at)) + "0" + std::string(line.substr(at + id->size()));
}

} // namespace app
