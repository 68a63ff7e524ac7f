// The driver's answers in what a run printed on its standard output: one JSON document a line.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

std::vector<nlohmann::json> driverAnswers(const std::string& out);

} // namespace testing_support
