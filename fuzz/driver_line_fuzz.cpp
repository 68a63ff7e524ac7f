// Fuzz target: a few lines of bytes, read through the driver's line channel (with lines of at most
// 512 bytes here, so that too long lines are reached) and each answered as one automation-driver
// line by a fresh game on an in-memory profile. Every answer must come back as one JSON object;
// nothing may crash. The frames an input may advance are capped, so that a large but valid frame
// count does not stall the run.
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/LineChannel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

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

// The input goes through a pipe, which holds more than the longest input the runs use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int ends[2];
    if (size > 65536 || pipe(ends) != 0) return 0;
    if (size > 0 && write(ends[1], data, size) != ssize_t(size)) __builtin_trap();
    close(ends[1]);
    app::LineChannel channel(ends[0], -1, 512);
    std::ostringstream messages;
    app::SessionOptions options;
    options.profile = ":memory:";
    app::GameSession session(options, messages);
    app::Driver driver(session);
    double framesLeft = framesPerInput;
    while (!driver.quitRequested()) {
        std::optional<app::LineChannel::Line> line = channel.readLine();
        if (!line) break;
        if (line->tooLong) continue; // the driver answers it with an error and goes on
        std::string answer = driver.answerLine(withinBudget(line->text, framesLeft));
        if (answer.empty() || answer.front() != '{' || !nlohmann::json::accept(answer))
            __builtin_trap(); // every answer is one JSON object
    }
    close(ends[0]);
    return 0;
}
