// The engine log: one line per entry, no level and no prefix. Lines are kept for whoever
// reads them (the driver, tests) and passed to an optional sink (standard output in a headless run).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class EngineLog {
public:
    void log(std::string line);
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines logged since the previous call.
    std::vector<std::string> takeNew();

private:
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
    std::function<void(const std::string&)> sink_;
};

} // namespace engine
