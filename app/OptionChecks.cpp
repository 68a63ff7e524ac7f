#include "app/OptionChecks.h"

#include "platform/core/Screen.h"
#include "platform/core/Culture.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace app {

CLI::Validator secondsFromZeroTo(double most) {
    std::ostringstream range;
    range << "from 0 to " << most;
    return CLI::Validator(
        [most, range = range.str()](std::string& text) -> std::string {
            const char* begin = text.c_str();
            char* end = nullptr;
            errno = 0;
            double seconds = std::strtod(begin, &end);
            if (text.empty() || end != begin + text.size()) return "\"" + text + "\" is not a number";
            if (!std::isfinite(seconds) || errno == ERANGE) return "\"" + text + "\" is not a finite number";
            if (seconds < 0 || seconds > most) return "\"" + text + "\" is not " + range + " seconds";
            return {};
        },
        "SECONDS", "seconds");
}

void addSkillOption(CLI::App& command, engine::character::AutoplaySkill& skill) {
    command
        .add_option_function<std::string>(
            "--skill",
            [&skill](const std::string& name) { skill = *engine::character::autoplaySkillNamed(name); },
            "the autoplay brain's skill: novice, median (the default) or expert")
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                return engine::character::autoplaySkillNamed(name)
                           ? std::string()
                           : "\"" + name + "\" is no skill: novice, median or expert";
            },
            "SKILL", "skill"));
}

namespace {

// Digits only, no sign, no spaces; false past the largest side.
bool parseSide(std::string_view digits, int& side) {
    if (digits.empty() || digits.size() > 5) return false;
    side = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        side = side * 10 + (c - '0');
    }
    return side >= 1 && side <= engine::Screen::largestSide;
}

} // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    const std::string_view all(text);
    return parseSide(all.substr(0, cross), width) && parseSide(all.substr(cross + 1), height);
}

CLI::Validator screenSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int width = 0;
            int height = 0;
            if (parseScreenSize(text, width, height)) return {};
            return "\"" + text + "\" is no screen size: WIDTHxHEIGHT, each from 1 to " +
                   std::to_string(engine::Screen::largestSide) + " pixels, e.g. 1280x720";
        },
        "WIDTHxHEIGHT", "screen size");
}

CLI::Validator cultureName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (engine::parseCultureName(text)) return {};
            return "\"" + text + "\" is no culture name: a language and a region, e.g. de-DE, en-US, fr-FR";
        },
        "CULTURE", "culture name");
}

CLI::Validator notEmpty(const char* what) {
    return CLI::Validator(
        [what = std::string(what)](std::string& text) -> std::string {
            return text.empty() ? what + " must not be empty" : std::string();
        },
        "", "not empty");
}

} // namespace app
