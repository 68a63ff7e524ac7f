/*
 * Runs tables of inputs and expected answers through the functions that parse a culture name, map
 * a POSIX locale, choose a culture from environment variables and pick a decimal separator. An
 * empty culture name is a real answer, the invariant culture, and differs from nullopt, which the
 * parser gives for text it refuses. The process's own environment and locale play no part, because
 * the variables are handed in through a lookup function.
 */
#include "platform/core/Culture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

TEST(CultureName, ALanguageAndARegionAreReadInTheirUsualCaseAndAnythingElseIsRefused) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
    } cases[] = {
        {"de-DE", "de-DE"},   {"en_US", "en-US"}, {"FR-fr", "fr-FR"}, {"pt", "pt"},       {"es-419", "es-419"},
        {"invariant", ""},    {"C", ""},          {"POSIX", ""},      {"", std::nullopt}, {"d", std::nullopt},
        {"deutsch", std::nullopt}, {"de-", std::nullopt}, {"de-DEU", std::nullopt}, {"de-D1", std::nullopt},
        {"de-DE-x", std::nullopt}, {"12-DE", std::nullopt}, {"de DE", std::nullopt}, {"de-DE.UTF-8", std::nullopt},
    };
    // An underscore is accepted but comes back as a hyphen, so "en_US" gives "en-US". A region may
    // be two letters or three digits: "es-419" passes while "de-DEU" and "de-D1" are refused.
    for (const Case& each : cases) EXPECT_EQ(engine::parseCultureName(each.text), each.name) << each.text;
}

TEST(CultureOfLocale, APosixLocaleNamesItsCultureWhetherOrNotItIsInstalled) {
    struct Case {
        const char* locale;
        const char* culture;
    } cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"de_DE@euro", "de-DE"}, {"fr_FR.ISO-8859-1@euro", "fr-FR"}, {"en_US", "en-US"},
        {"C", ""},  {"POSIX", ""}, {"C.UTF-8", ""}, {"nonsense!", ""}, {"pt", "pt"},
    };
    // The encoding after the dot and the modifier after the @ are dropped. Unreadable text such as
    // "nonsense!" gives the invariant culture here, not a refusal.
    for (const Case& each : cases) EXPECT_EQ(engine::cultureOfLocale(each.locale), each.culture) << each.locale;
}

TEST(CultureFromEnvironment, TheFirstOfLcAllLcNumericAndLangThatIsSetAndNotEmptyDecides) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* culture;
    } cases[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "fr-FR"},
        {{{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de-DE"},
        {{{"LANG", "de_DE.UTF-8"}}, "de-DE"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{}, ""},
    };
    for (const Case& each : cases) {
        // Answers like getenv: nullptr for an unset name, which is different from a variable set
        // to empty text. The pointer stays valid because the map outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = each.environment.find(name);
            return it == each.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::cultureFromEnvironment(lookup), each.culture);
    }
}

TEST(DecimalSeparator, FollowsTheCulturesLanguageAndTheRegionsThatDifferFromIt) {
    struct Case {
        const char* culture;
        char separator;
    } cases[] = {
        {"de-DE", ','}, {"fr-FR", ','}, {"pt-BR", ','}, {"ru", ','}, {"en-US", '.'}, {"en-GB", '.'},
        {"ja-JP", '.'}, {"de-CH", '.'}, {"es-MX", '.'}, {"es-ES", ','}, {"", '.'},
    };
    for (const Case& each : cases) EXPECT_EQ(engine::decimalSeparatorOf(each.culture), each.separator) << each.culture;
}

} // namespace
