// The engine log: one line per entry, no level and no prefix. Every line goes to an optional sink
// (standard output in a headless run); the last `keptLines` are kept for whoever reads them (the
// driver, tests), so a long session's log costs bounded memory.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class EngineLog {
public:
    static constexpr std::size_t keptLines = 10'000;

    void log(std::string line);
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    // The last keptLines lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    // The lines logged since the previous call that are still kept.
    std::vector<std::string> takeNew();
    // Lines logged since the previous takeNew that fell out of the kept ones before it was called.
    std::size_t droppedSinceTaken() const { return dropped_; }

private:
    std::deque<std::string> lines_;
    std::size_t untaken_ = 0; // the newest lines of lines_ that takeNew has not answered yet
    std::size_t dropped_ = 0;
    std::function<void(const std::string&)> sink_;
};

} // namespace engine
