// Reads a profile file as another tool would, with SQLite and the documented schema.
#pragma once

#include <string>

namespace testing_support {

// "type:value" of the key ("int:5", "string:玩家"), or "absent".
std::string storedSetting(const std::string& file, const std::string& key);

} // namespace testing_support
