// The device's number culture: a name such as "de-DE" (language, then region), or the invariant
// culture (empty name), and the decimal separator it writes numbers with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view invariantCultureName = "invariant";

// A culture name as a person gives it: a language of 2 or 3 letters, optionally followed by "-" or
// "_" and a region of 2 letters or 3 digits ("de-DE", "fr", "es-419"); "invariant", "C" and "POSIX"
// name the invariant culture. Answers the name in its usual case ("de-DE"; "" for the invariant
// culture), or nothing for a malformed name.
std::optional<std::string> parseCultureName(std::string_view text);

// The culture of a POSIX locale value: "de_DE.UTF-8" and "de_DE@euro" are "de-DE", whether or not
// that locale is installed; "C", "POSIX" and their variants ("C.UTF-8") and a value that names no
// culture are the invariant one.
std::string cultureOfLocale(std::string_view locale);

// The device's culture from its environment, as POSIX orders the variables: the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty; the invariant culture when none is.
std::string cultureFromEnvironment(const std::function<const char*(const char*)>& variable);

// The decimal separator of a culture (by its language, and its region where that differs): ','
// for "de-DE", "fr-FR" or "pt-BR", '.' for "en-US", "de-CH" and the invariant culture.
char decimalSeparatorOf(std::string_view culture);

// The name as answers show it: "invariant" for the invariant culture.
std::string displayCultureName(const std::string& culture);

} // namespace engine
