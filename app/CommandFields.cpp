/*
 * Checks a command's fields in layers: the typed readers fetch through field, which reports
 * absence, then test the JSON type before converting, and wholeNumberField adds a range on top of
 * numberField. The first failed check throws, naming the field.
 */
#include "app/CommandFields.h"

#include <cmath>

namespace app {

using nlohmann::json;

const json& field(const json& command, const char* name) {
    // On a value that is not an object, find returns end, so such a command is also reported as
    // missing the field. The returned reference points into the command.
    auto it = command.find(name);
    if (it == command.end()) throw CommandError(std::string("missing \"") + name + "\"");
    return *it;
}

std::string stringField(const json& command, const char* name) {
    const json& value = field(command, name);
    if (!value.is_string()) throw CommandError(std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

double numberField(const json& command, const char* name) {
    const json& value = field(command, name);
    if (!value.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) throw CommandError(std::string("\"") + name + "\" must be finite");
    return number;
}

bool boolField(const json& command, const char* name) {
    const json& value = field(command, name);
    if (!value.is_boolean()) throw CommandError(std::string("\"") + name + "\" must be true or false");
    return value.get<bool>();
}

long wholeNumberField(const json& command, const char* name, long least, long most) {
    double number = numberField(command, name);
    // Both bounds are allowed. With 1 to 10, 3.0 passes while 2.5 and 11 are refused, all before
    // the cast.
    if (number < double(least) || number > double(most) || number != std::floor(number))
        throw CommandError(std::string("\"") + name + "\" must be a whole number from " + std::to_string(least) +
                           " to " + std::to_string(most));
    return long(number);
}

} // namespace app
