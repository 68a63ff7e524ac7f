/*
 * Parses each line of the text as its own JSON document, in order; a line that is not JSON, even
 * an empty one, throws.
 */
#include "support/DriverAnswers.h"

#include <sstream>

namespace testing_support {

std::vector<nlohmann::json> driverAnswers(const std::string& out) {
    std::vector<nlohmann::json> all;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) all.push_back(nlohmann::json::parse(line));
    return all;
}

} // namespace testing_support
