/*
 * Turns culture names and POSIX locale values into one normal form, lower-case language and
 * upper-case region joined by "-", and looks up the decimal separator for it. The empty string
 * stands for the invariant culture throughout. The lookup compares exact text, so names have to
 * pass through parseCultureName() before they reach decimalSeparatorOf().
 */
#include "platform/core/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

bool allOf(std::string_view text, int (*test)(int)) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string lowered(std::string_view text) {
    std::string made(text);
    for (char& c : made) c = char(std::tolower(static_cast<unsigned char>(c)));
    return made;
}

std::string raised(std::string_view text) {
    std::string made(text);
    for (char& c : made) c = char(std::toupper(static_cast<unsigned char>(c)));
    return made;
}

bool namesInvariant(std::string_view text) { return text == "C" || text == "POSIX" || text == invariantCultureName; }

// Languages that write a decimal comma in most of their regions.
constexpr std::array commaLanguages = {"af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et",
                                       "eu", "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka",
                                       "kk", "ky", "lb", "lt", "lv", "mk", "mn", "nb", "nl", "nn", "no", "pl",
                                       "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};
// Regions whose culture writes a point although its language mostly writes a comma.
constexpr std::array pointCultures = {"de-CH", "de-LI", "it-CH", "fr-CH", "es-MX", "es-US", "es-PR", "es-GT",
                                      "es-HN", "es-NI", "es-PA", "es-SV", "es-DO"};

} // namespace

std::optional<std::string> parseCultureName(std::string_view text) {
    if (namesInvariant(text)) return std::string();
    std::string_view language = text.substr(0, text.find_first_of("-_"));
    if (language.size() < 2 || language.size() > 3 || !allOf(language, std::isalpha)) return std::nullopt;
    // No separator was found, so the language is the whole name. "de-" does not end here: its
    // empty region fails both tests below and the name is refused.
    if (language.size() == text.size()) return lowered(language);
    std::string_view region = text.substr(language.size() + 1);
    bool letters = region.size() == 2 && allOf(region, std::isalpha);
    bool digits = region.size() == 3 && allOf(region, std::isdigit);
    if (!letters && !digits) return std::nullopt;
    return lowered(language) + "-" + raised(region);
}

std::string cultureOfLocale(std::string_view locale) {
    // Cuts the encoding and modifier first, so "C.UTF-8" is recognised as "C" and "de_DE@euro" is
    // parsed as "de_DE".
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (namesInvariant(name)) return {};
    return parseCultureName(name).value_or(std::string());
}

std::string cultureFromEnvironment(const std::function<const char*(const char*)>& variable) {
    for (const char* each : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = variable(each);
        // The first variable with a value decides even if that value is malformed: it then gives
        // the invariant culture, and the later variables are not asked.
        if (value && *value) return cultureOfLocale(value);
    }
    return {};
}

char decimalSeparatorOf(std::string_view culture) {
    if (culture.empty()) return '.';
    // The exceptions come before the language: "de-CH" gets a point here, while "de-AT" falls
    // through to "de" and gets a comma.
    if (std::find(pointCultures.begin(), pointCultures.end(), culture) != pointCultures.end()) return '.';
    std::string_view language = culture.substr(0, culture.find('-'));
    return std::find(commaLanguages.begin(), commaLanguages.end(), language) != commaLanguages.end() ? ',' : '.';
}

std::string displayCultureName(const std::string& culture) {
    return culture.empty() ? std::string(invariantCultureName) : culture;
}

} // namespace engine
