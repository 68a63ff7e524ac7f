// Checks of option values that say what is wrong with a refused one.
#pragma once

#include "platform/character/AutoplayBrain.h"

#include <CLI/CLI.hpp>

#include <cstdint>

namespace app {

// A number of seconds from `least` to `most`, written in decimal digits ("90", "0.5", "1e3"): no
// sign but a minus, no blanks, no hexadecimal, no "nan" or "inf".
CLI::Validator secondsFrom(double least, double most);
CLI::Validator secondsFromZeroTo(double most);
// A number from `least` to `most`, written as seconds are.
CLI::Validator numberFrom(double least, double most);
// A whole number from `least` to `most` in decimal digits only; the text is rewritten without
// leading zeros, which the option parser would otherwise read as octal, so it goes on an option
// with ->transform() (->check() keeps the text as it was).
CLI::Validator wholeNumberFrom(std::uint64_t least, std::uint64_t most);
// A screen size "WIDTHxHEIGHT", each a whole number from 1 to 16384 and nothing after it.
bool parseScreenSize(const std::string& text, int& width, int& height);
CLI::Validator screenSize();
// A culture name such as "de-DE" (see engine::parseCultureName).
CLI::Validator cultureName();
// Any text but the empty one.
CLI::Validator notEmpty(const char* what);
// --skill novice|median|expert: the autoplay brain's skill.
CLI::Option* addSkillOption(CLI::App& command, engine::character::AutoplaySkill& skill);

} // namespace app
