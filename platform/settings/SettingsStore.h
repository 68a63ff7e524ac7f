// The player's settings as typed key-value pairs. Reads come from memory only; writes
// change memory at once and are saved by commit() in one transaction of the backend.
#pragma once

#include "platform/settings/SettingsBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Not thread-safe: the game reads, writes and commits from its main thread.
// Keys are never deleted. The destructor does not save: call commit() before.
class SettingsStore {
public:
    SettingsStore();                                                  // in memory only, nothing persisted
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend); // loads every key now
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    bool hasKey(const std::string& key) const;
    // An absent key, or one stored with another type, reads as 0 / 0.0f / "".
    std::int32_t getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    std::string getString(const std::string& key) const;
    std::optional<PrefValue> get(const std::string& key) const;

    // Each set replaces the value and its type. Setting a saved key to the value it
    // already holds leaves nothing to write.
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value); // NaN throws std::invalid_argument
    void setString(const std::string& key, std::string value);

    // Saves every key set since the last successful commit, once each with its last
    // value, in one backend transaction; does nothing when nothing is pending. If the
    // backend throws, the error propagates and the keys stay pending for a retry.
    void commit();
    bool hasPendingWrites() const;

    // Grows with every set that may have changed a value: a reader that saw the same count
    // before has seen every value as it is now, and need not read again.
    std::uint64_t writeCount() const { return writeCount_; }

private:
    void set(const std::string& key, PrefValue value);

    std::unique_ptr<SettingsBackend> backend_;
    std::unordered_map<std::string, PrefValue> values_;
    std::map<std::string, PrefValue> pending_; // ordered so each commit writes keys in a stable order
    std::uint64_t writeCount_ = 0;
};

} // namespace engine
