// Checks of option values that say what is wrong with a refused one.
#pragma once

#include "platform/character/AutoplayBrain.h"

#include <CLI/CLI.hpp>

namespace app {

// A finite number of seconds from 0 to `most`.
CLI::Validator secondsFromZeroTo(double most);
// A screen size "WIDTHxHEIGHT", each a whole number from 1 to 16384 and nothing after it.
bool parseScreenSize(const std::string& text, int& width, int& height);
CLI::Validator screenSize();
// A culture name such as "de-DE" (see engine::parseCultureName).
CLI::Validator cultureName();
// Any text but the empty one.
CLI::Validator notEmpty(const char* what);
// --skill novice|median|expert: the autoplay brain's skill.
void addSkillOption(CLI::App& command, engine::character::AutoplaySkill& skill);

} // namespace app
