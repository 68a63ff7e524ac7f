/*
 * Keeps a bounded queue of lines, with the untaken ones counted back from its end.
 */
#include "platform/core/EngineLog.h"

namespace engine {

void EngineLog::log(std::string line) {
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
    ++untaken_;
    if (lines_.size() <= keptLines) return;
    lines_.pop_front();
    // True only when the line just removed was untaken: 10,001 become 10,000 and one dropped,
    // keeping takeNew's start inside lines_.
    if (untaken_ > keptLines) {
        --untaken_;
        ++dropped_;
    }
}

std::vector<std::string> EngineLog::takeNew() {
    std::vector<std::string> fresh(lines_.end() - std::ptrdiff_t(untaken_), lines_.end());
    untaken_ = 0;
    dropped_ = 0;
    return fresh;
}

} // namespace engine
