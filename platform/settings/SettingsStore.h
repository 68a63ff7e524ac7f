// The player's settings as typed key-value pairs. Reads come from memory only; writes
// change memory at once and are saved by commit() in one transaction of the backend.
#pragma once

#include "platform/settings/SettingsBackend.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // How far a 64-bit hash is shifted right to pick one of slotCount slots (a power of two):
    // 64 less log2 of it, whatever the width of the size type (size_t is 32 bits on wasm32
    // and 32-bit ARM phones).
    template <typename Size>
    static constexpr int hashShiftFor(Size slotCount) {
        return std::countl_zero(std::uint64_t(slotCount - 1));
    }

private:
    using Entry = std::pair<const std::string, PrefValue>;
    // An open-addressed index over the values (a power of two of slots, at most half of them
    // taken), keyed by a hash that reads a key eight bytes at a time: a read costs one hash of
    // its key and, nearly always, one slot and one comparison of the key.
    struct Slot {
        std::uint64_t hash = 0;
        Entry* entry = nullptr; // the values' nodes stay where they are for the store's life
    };
    static std::uint64_t word(const char* at) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, at, 8);
        return bytes;
    }
    // Compares eight bytes at a time, the last eight overlapping the ones before.
    static bool sameKey(const std::string& stored, std::string_view key) {
        const std::size_t size = key.size();
        if (stored.size() != size) return false;
        if (size < 8) return std::memcmp(stored.data(), key.data(), size) == 0;
        for (std::size_t at = 0; at + 8 < size; at += 8)
            if (word(stored.data() + at) != word(key.data() + at)) return false;
        return word(stored.data() + size - 8) == word(key.data() + size - 8);
    }
    // Each word of the key is multiplied on its own, by a multiplier of its own place, and the
    // products are folded together: a hash a few operations deep rather than one multiply per word.
    static std::uint64_t hashOf(std::string_view key) {
        auto load = [&](std::size_t at) { return word(key.data() + at); };
        constexpr std::uint64_t first = 0x87c37b91114253d5ull, step = 0x4cf5ad432745937eull; // odd, even
        const std::size_t size = key.size();
        std::uint64_t hash = (size + 1) * 0x9e3779b97f4a7c15ull;
        if (size >= 8) {
            std::uint64_t multiplier = first;
            for (std::size_t at = 0; at + 8 < size; at += 8, multiplier += step) hash ^= load(at) * multiplier;
            hash ^= (load(size - 8) ^ 0x52dce729ull) * (multiplier + step);
        } else {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, key.data(), size);
            hash ^= (bytes ^ 0x52dce729ull) * first;
        }
        return hash;
    }
    // A product's high bits are the ones every bit of the key reaches: a slot is picked by them.
    std::size_t home(std::uint64_t hash) const { return std::size_t(hash >> slotShift_); }
    const Entry* lookup(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const std::uint64_t hash = hashOf(key);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = home(hash);; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.entry) return nullptr;
            if (slot.hash == hash && sameKey(slot.entry->first, key)) return slot.entry;
        }
    }
    void index(Entry& entry);

    void set(const std::string& key, PrefValue value);
    // Inline: reads are the store's hottest use, a frame may make many.
    template <typename T>
    T read(std::string_view key) const {
        const Entry* found = lookup(key);
        if (!found) return T{};
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : T{};
    }

    std::unique_ptr<SettingsBackend> backend_;
    std::unordered_map<std::string, PrefValue> values_; // never erased from
    std::vector<Slot> slots_;
    int slotShift_ = 64; // 64 less log2 of the slots
    std::map<std::string, PrefValue> pending_; // ordered so each commit writes keys in a stable order
    std::uint64_t writeCount_ = 0;
};

} // namespace engine
