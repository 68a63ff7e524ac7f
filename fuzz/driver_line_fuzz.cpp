// Fuzz target: a few lines of bytes, each answered as one automation-driver line by a fresh game
// on an in-memory profile. Every answer must come back and serialize; nothing may crash. The frames
// an input may advance are capped, so that a large but valid frame count does not stall the run.
#include "app/Driver.h"
#include "app/GameSession.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr double framesPerInput = 300; // five simulated seconds: time enough to reach the menu
constexpr double framesPerSecond = 60; // the simulated clock's rate

// Lowers the frames ("n"), seconds ("s") and frame limits ("max") a line asks for to what is left
// of the input's budget; anything else, including what is no JSON, goes through unchanged.
std::string withinBudget(std::string_view line, double& framesLeft) {
    auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object()) return std::string(line);
    bool lowered = false;
    for (auto [name, framesPerUnit] : {std::pair{"n", 1.0}, {"s", framesPerSecond}, {"max", 1.0}}) {
        auto it = command.find(name);
        if (it == command.end() || !it->is_number()) continue;
        double asked = it->get<double>() * framesPerUnit;
        if (!(asked > 0)) continue;
        if (asked > framesLeft) {
            if (framesPerUnit == 1.0) *it = std::int64_t(std::floor(framesLeft));
            else *it = std::floor(framesLeft) / framesPerUnit;
            lowered = true;
        }
        framesLeft -= std::min(asked, framesLeft);
    }
    return lowered ? command.dump() : std::string(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::ostringstream messages;
    app::SessionOptions options;
    options.profile = ":memory:";
    app::GameSession session(options, messages);
    app::Driver driver(session);
    double framesLeft = framesPerInput;
    while (!input.empty() && !driver.quitRequested()) {
        std::size_t end = std::min(input.find('\n'), input.size());
        std::string line = withinBudget(input.substr(0, end), framesLeft);
        input.remove_prefix(std::min(end + 1, input.size()));
        std::string answer = driver.answer(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (answer.empty() || answer.front() != '{') __builtin_trap(); // every answer is one JSON object
    }
    return 0;
}
