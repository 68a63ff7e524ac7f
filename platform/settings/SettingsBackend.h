// Where a SettingsStore keeps its values between runs: loads every stored key once and
// saves each frame's changes as one all-or-nothing transaction.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

class SettingsBackend {
public:
    virtual ~SettingsBackend();

    // Every stored key with its value and type.
    virtual std::map<std::string, PrefValue> loadAll() = 0;

    // Writes all changes or none of them; throws std::runtime_error on failure.
    virtual void commit(const std::vector<std::pair<std::string, PrefValue>>& changes) = 0;
};

} // namespace engine
