// Where a SettingsStore keeps its values between runs: loads every stored key once and
// saves each frame's changes as one all-or-nothing transaction.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// A commit failed because of one key and its value (the file refuses it), not because
// the file cannot be written: the other keys of the frame can still be saved.
class SettingsKeyRefused : public std::runtime_error {
public:
    SettingsKeyRefused(std::string key, const std::string& message)
        : std::runtime_error(message), key_(std::move(key)) {}
    const std::string& key() const noexcept { return key_; }

private:
    std::string key_;
};

class SettingsBackend {
public:
    virtual ~SettingsBackend();

    // Every stored key with its value and type.
    virtual std::map<std::string, PrefValue> loadAll() = 0;

    // Writes all changes or none of them; throws SettingsKeyRefused when one key is the
    // cause, std::runtime_error for any other failure.
    virtual void commit(const std::vector<std::pair<std::string, PrefValue>>& changes) = 0;
};

} // namespace engine
