#include "platform/core/EngineLog.h"

namespace engine {

void EngineLog::log(std::string line) {
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
}

std::vector<std::string> EngineLog::takeNew() {
    std::vector<std::string> fresh(lines_.begin() + std::ptrdiff_t(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

} // namespace engine
