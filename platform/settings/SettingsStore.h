// The player's settings as typed key-value pairs. Reads come from memory only; writes
// change memory at once and are saved by commit() in one transaction of the backend.
#pragma once

#include "platform/settings/SettingsBackend.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Not thread-safe: the game reads, writes and commits from its main thread.
// Keys are never deleted. The destructor does not save: call commit() before.
class SettingsStore {
public:
    // The longest key or text value the store accepts, in bytes. Longer ones are refused
    // when set, so that a value the file could not hold never reaches a commit.
    static constexpr std::size_t maxTextBytes = 1'000'000;

    SettingsStore();                                                  // in memory only, nothing persisted
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend); // loads every key now
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    bool hasKey(std::string_view key) const;
    // An absent key, or one stored with another type, reads as 0 / 0.0f / "".
    std::int32_t getInt(std::string_view key) const { return read<std::int32_t>(key); }
    float getFloat(std::string_view key) const { return read<float>(key); }
    std::string getString(std::string_view key) const;
    std::optional<PrefValue> get(std::string_view key) const;

    // Each set replaces the value and its type. Setting a saved key to the value it
    // already holds leaves nothing to write. A key or text longer than maxTextBytes, and
    // NaN, throw std::invalid_argument and leave the old value.
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);

    // Saves every key set since the last successful commit, once each with its last
    // value, in one backend transaction; does nothing when nothing is pending. If the
    // backend throws, the error propagates and the keys stay pending for a retry. A key
    // the backend refuses on its own (SettingsKeyRefused) does not hold the others back:
    // they are saved without it, it stays pending, and the refusal is then thrown.
    void commit();
    bool hasPendingWrites() const;
    std::vector<std::string> pendingKeys() const; // in key order

    // Grows with every set that may have changed a value: a reader that saw the same count
    // before has seen every value as it is now, and need not read again.
    std::uint64_t writeCount() const { return writeCount_; }

private:
    struct KeyHash {
        using is_transparent = void;
        // Not noexcept on purpose: the table then keeps each node's hash and compares it before
        // the key, and it never falls back to scanning every entry of a small table.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void set(const std::string& key, PrefValue value);
    // Inline: reads are the store's hottest use, a frame may make many.
    template <typename T>
    T read(std::string_view key) const {
        auto found = values_.find(key);
        if (found == values_.end()) return T{};
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : T{};
    }

    std::unique_ptr<SettingsBackend> backend_;
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
    std::map<std::string, PrefValue> pending_; // ordered so each commit writes keys in a stable order
    std::uint64_t writeCount_ = 0;
};

} // namespace engine
