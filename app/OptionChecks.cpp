/*
 * Builds the option parser's validators: functions that answer an empty text to accept a value and
 * a message to refuse it. Numbers with a fraction go through decimalFrom(), which tests the
 * spelling with decimalForm() before it converts and compares; whole numbers and screen sides are
 * read digit by digit, with their own guards against overflow. The validators are kept by the
 * parser and run later, so they hold copies of their bounds and texts. Refused values are quoted
 * through engine::printable().
 */
#include "app/OptionChecks.h"

#include "platform/core/Screen.h"
#include "platform/core/Culture.h"
#include "platform/core/PrintableText.h"

#include <algorithm>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>

namespace app {

namespace {

std::string inQuotes(const std::string& text) { return "\"" + engine::printable(text) + "\""; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional minus, digits with at most one point among them, and an optional exponent: the
// plain decimal form, so that "0x10", " 5", "+5", "nan" and "inf" are none.
bool decimalForm(std::string_view text) {
    // The position only moves forward, and the text is accepted if it ends up behind the last
    // character. "-1.5e3" passes the minus, counts two mantissa digits and one exponent digit, and
    // ends at 6, its length.
    std::size_t at = 0;
    auto digits = [&] {
        std::size_t from = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at - from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    // The digits on both sides of the point count together, so "5." and ".5" pass while "", "-"
    // and "." do not.
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        // An exponent needs a digit of its own, so "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    return at == text.size();
}

std::string written(double value) {
    // A stream's default format gives six significant digits and no trailing zeros, so a bound of
    // 90 reads "90" in messages, where std::to_string would give "90.000000".
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

namespace {

// A decimal number from `least` to `most` of something (`unit` names it in messages: "seconds").
CLI::Validator decimalFrom(double least, double most, const std::string& unit, const std::string& name) {
    const std::string range = "from " + written(least) + " to " + written(most) + (unit.empty() ? "" : " " + unit);
    const std::string what = unit.empty() ? std::string("number") : "number of " + unit;
    return CLI::Validator(
        [least, most, range, what](std::string& text) -> std::string {
            // The form is tested first because strtod would also take leading blanks, hexadecimal,
            // "nan" and "inf", and would stop silently at trailing text. After this test the whole
            // text is a number.
            if (!decimalForm(text)) return inQuotes(text) + " is not a " + what + " in decimal digits";
            // strtod sets errno on a range error but never clears it, so a leftover ERANGE could
            // refuse a good value.
            errno = 0;
            const double value = std::strtod(text.c_str(), nullptr);
            // A result too small for a double comes back as 0 or a denormal with ERANGE.
            if (errno == ERANGE && std::fabs(value) < 1.0)
                return inQuotes(text) + " is too close to 0 for a " + what + ": give 0 or at least " +
                       written(std::numeric_limits<double>::min());
            // A number too large for a double, such as "1e999", arrives here as infinity and is
            // refused by any finite upper bound. Written as a negation, the test would refuse a
            // NaN too.
            if (!(value >= least && value <= most)) return inQuotes(text) + " is not " + range;
            return {};
        },
        name, unit.empty() ? "number" : unit);
}

} // namespace

CLI::Validator secondsFrom(double least, double most) { return decimalFrom(least, most, "seconds", "SECONDS"); }

CLI::Validator numberFrom(double least, double most) { return decimalFrom(least, most, "", "NUMBER"); }

CLI::Validator secondsFromZeroTo(double most) { return secondsFrom(0.0, most); }

CLI::Validator wholeNumberFrom(std::uint64_t least, std::uint64_t most) {
    const std::string range = "from " + std::to_string(least) + " to " + std::to_string(most);
    return CLI::Validator(
        [least, most, range](std::string& text) -> std::string {
            std::uint64_t value = 0;
            // all_of is true for an empty text, hence the separate test.
            bool fits = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
            for (std::size_t i = 0; fits && i < text.size(); ++i) {
                const auto digit = static_cast<std::uint64_t>(text[i] - '0');
                // Tests before multiplying whether value * 10 + digit still fits in 64 bits. With
                // value 1844674407370955161 a digit 5 just reaches the maximum and passes, while a
                // digit 6 lowers the quotient to 1844674407370955160 and fails.
                fits = value <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
                // After a failed test this may wrap, which is defined for unsigned numbers; the
                // result is not used, since fits is looked at first.
                value = value * 10 + digit;
            }
            if (!fits || value < least || value > most) return inQuotes(text) + " is not a whole number " + range;
            // "007" becomes "7", and "000" becomes "0".
            text = std::to_string(value);
            return {};
        },
        "N", "whole number");
}

CLI::Option* addSkillOption(CLI::App& command, engine::character::AutoplaySkill& skill) {
    // The callback holds a reference, so skill must live until the command line is parsed; without
    // the option it keeps the value it came with. The callback may dereference the looked-up skill
    // untested because the parser runs the check first and stops on an unknown name.
    return command
        .add_option_function<std::string>(
            "--skill", [&skill](const std::string& name) { skill = *engine::character::autoplaySkillNamed(name); },
            "the autoplay brain's skill: novice, median (the default), expert, idle (no input at all) or hide (runs to "
            "cover and stays there)")
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                return engine::character::autoplaySkillNamed(name)
                           ? std::string()
                           : inQuotes(name) + " is no skill: novice, median, expert, idle or hide";
            },
            "SKILL", "skill"));
}

namespace {

// Digits only, no sign, no spaces; false past the largest side.
bool parseSide(std::string_view digits, int& side) {
    // Five digits reach at most 99999, so the sum below cannot overflow an int. Leading zeros
    // count towards the five: "00720" is 720, but "000720" is refused.
    if (digits.empty() || digits.size() > 5) return false;
    side = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        side = side * 10 + (c - '0');
    }
    // The digits alone would allow 0, which is refused here.
    return side >= 1 && side <= engine::Screen::largestSide;
}

} // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    // The text is split at the first "x". A second one, as in "1280x720x2", falls into the height
    // and is refused there as no digit; "1280x" leaves an empty height, refused as well.
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    const std::string_view all(text);
    // The width may already be written when the height is refused, so both are to be used only
    // after a true answer.
    return parseSide(all.substr(0, cross), width) && parseSide(all.substr(cross + 1), height);
}

CLI::Validator screenSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int width = 0;
            int height = 0;
            if (parseScreenSize(text, width, height)) return {};
            return inQuotes(text) + " is no screen size: WIDTHxHEIGHT, each from 1 to " +
                   std::to_string(engine::Screen::largestSide) + " pixels, e.g. 1280x720";
        },
        "WIDTHxHEIGHT", "screen size");
}

CLI::Validator cultureName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (engine::parseCultureName(text)) return {};
            return inQuotes(text) + " is no culture name: a language and a region, e.g. de-DE, en-US, fr-FR";
        },
        "CULTURE", "culture name");
}

CLI::Validator notEmpty(const char* what) {
    // The text is copied, so the caller's pointer need not outlive this call.
    return CLI::Validator(
        [what = std::string(what)](std::string& text) -> std::string {
            return text.empty() ? what + " must not be empty" : std::string();
        },
        "", "not empty");
}

} // namespace app
