// Reading the fields of a driver command: each helper throws CommandError, whose message becomes
// the error answer, when the field is missing or of the wrong kind.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace app {

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const nlohmann::json& field(const nlohmann::json& command, const char* name);
std::string stringField(const nlohmann::json& command, const char* name);
double numberField(const nlohmann::json& command, const char* name); // finite
bool boolField(const nlohmann::json& command, const char* name);
long wholeNumberField(const nlohmann::json& command, const char* name, long least, long most);

} // namespace app
