// The driver commands tests send most, as JSON lines are built: {"op":"get","path":...} and the like.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

inline nlohmann::json get(const std::string& path) { return {{"op", "get"}, {"path", path}}; }
inline nlohmann::json click(const std::string& path) { return {{"op", "click"}, {"path", path}}; }
inline nlohmann::json pref(const std::string& key) { return {{"op", "pref"}, {"key", key}}; }

} // namespace testing_support
