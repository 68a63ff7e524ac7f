// Typed reads from the in-memory map, and collection of each frame's writes until
// commit() hands them to the backend as one transaction.
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Exact equality: -0.0f differs from 0.0f, so such a change is still saved.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

void checkLength(std::string_view what, const std::string& key, std::size_t bytes) {
    if (bytes <= SettingsStore::maxTextBytes) return;
    const std::string shown = key.size() <= 64 ? key : key.substr(0, 64) + "...";
    throw std::invalid_argument("Setting '" + shown + "' cannot be saved: its " + std::string(what) + " is " +
                                std::to_string(bytes) + " bytes long, more than the " +
                                std::to_string(SettingsStore::maxTextBytes) + " a setting may hold");
}

using Changes = std::vector<std::pair<std::string, PrefValue>>;

// Leaves out a key the backend refused; false when the refusal names no key of the frame.
bool leaveOut(Changes& changes, const std::string& key) {
    auto found = std::find_if(changes.begin(), changes.end(), [&](const auto& change) { return change.first == key; });
    if (found == changes.end()) return false;
    changes.erase(found);
    return true;
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) return;
    for (auto& [key, value] : backend_->loadAll()) index(*values_.emplace(key, std::move(value)).first);
}

// A new key's slot; the table doubles before it is half full.
void SettingsStore::index(Entry& entry) {
    if (2 * (values_.size() + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(16, 2 * old.size()), Slot{});
        slotShift_ = hashShiftFor(slots_.size());
        for (const Slot& slot : old)
            if (slot.entry) {
                std::size_t at = home(slot.hash);
                while (slots_[at].entry) at = (at + 1) & (slots_.size() - 1);
                slots_[at] = slot;
            }
    }
    const std::uint64_t hash = hashOf(entry.first);
    std::size_t at = home(hash);
    while (slots_[at].entry) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = Slot{hash, &entry};
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

bool SettingsStore::hasKey(std::string_view key) const { return lookup(key) != nullptr; }

std::string SettingsStore::getString(std::string_view key) const {
    const Entry* found = lookup(key);
    if (!found) return {};
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

std::optional<PrefValue> SettingsStore::get(std::string_view key) const {
    const Entry* found = lookup(key);
    if (!found) return std::nullopt;
    return found->second;
}

void SettingsStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }

// SQLite cannot store NaN (it becomes NULL), so it is refused here rather than
// making every later commit fail.
void SettingsStore::setFloat(const std::string& key, float value) {
    if (std::isnan(value)) throw std::invalid_argument("Setting '" + key + "' cannot hold NaN: it could not be saved");
    set(key, value);
}

void SettingsStore::setString(const std::string& key, std::string value) {
    checkLength("text", key, value.size());
    set(key, std::move(value));
}

// A key that is not pending holds what the backend holds, so an equal value needs no write.
void SettingsStore::set(const std::string& key, PrefValue value) {
    checkLength("key", key, key.size());
    auto* found = const_cast<Entry*>(lookup(key));
    if (found && !pending_.contains(key) && sameValue(found->second, value)) return;
    pending_.insert_or_assign(key, value);
    if (found) found->second = std::move(value);
    else index(*values_.emplace(key, std::move(value)).first);
    ++writeCount_;
}

// Each refused key leaves the frame and the rest is tried again, so the loop ends after at
// most one attempt per key.
void SettingsStore::commit() {
    if (pending_.empty()) return;
    if (!backend_) return pending_.clear();
    Changes changes(pending_.begin(), pending_.end());
    std::vector<std::string> refused;
    std::string why;
    while (!changes.empty()) {
        try {
            backend_->commit(changes);
            break;
        } catch (const SettingsKeyRefused& refusal) {
            if (!leaveOut(changes, refusal.key())) throw;
            refused.push_back(refusal.key());
            why += (why.empty() ? "" : "; ") + std::string(refusal.what());
        }
    }
    for (const auto& change : changes) pending_.erase(change.first);
    if (!refused.empty()) throw SettingsKeyRefused(refused.front(), why);
}

bool SettingsStore::hasPendingWrites() const { return !pending_.empty(); }

std::vector<std::string> SettingsStore::pendingKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : pending_) keys.push_back(entry.first);
    return keys;
}

} // namespace engine
