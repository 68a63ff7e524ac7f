#include "app/OptionChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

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

CLI::Validator notEmpty(const char* what) {
    return CLI::Validator(
        [what = std::string(what)](std::string& text) -> std::string {
            return text.empty() ? what + " must not be empty" : std::string();
        },
        "", "not empty");
}

} // namespace app
