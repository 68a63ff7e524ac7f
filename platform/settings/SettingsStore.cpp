// Typed reads from the in-memory map, and collection of each frame's writes until
// commit() hands them to the backend as one transaction.
#include "platform/settings/SettingsStore.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Exact equality: -0.0f differs from 0.0f, so such a change is still saved.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <typename T>
T readAs(const std::unordered_map<std::string, PrefValue>& values, const std::string& key) {
    auto found = values.find(key);
    if (found == values.end()) return T{};
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : T{};
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) return;
    for (auto& [key, value] : backend_->loadAll()) values_.emplace(key, std::move(value));
}

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

bool SettingsStore::hasKey(const std::string& key) const { return values_.contains(key); }

std::int32_t SettingsStore::getInt(const std::string& key) const { return readAs<std::int32_t>(values_, key); }

float SettingsStore::getFloat(const std::string& key) const { return readAs<float>(values_, key); }

std::string SettingsStore::getString(const std::string& key) const { return readAs<std::string>(values_, key); }

std::optional<PrefValue> SettingsStore::get(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void SettingsStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }

// SQLite cannot store NaN (it becomes NULL), so it is refused here rather than
// making every later commit fail.
void SettingsStore::setFloat(const std::string& key, float value) {
    if (std::isnan(value)) throw std::invalid_argument("Setting '" + key + "' cannot hold NaN: it could not be saved");
    set(key, value);
}

void SettingsStore::setString(const std::string& key, std::string value) { set(key, std::move(value)); }

// A key that is not pending holds what the backend holds, so an equal value needs no write.
void SettingsStore::set(const std::string& key, PrefValue value) {
    auto found = values_.find(key);
    if (found != values_.end() && !pending_.contains(key) && sameValue(found->second, value)) return;
    pending_.insert_or_assign(key, value);
    values_.insert_or_assign(key, std::move(value));
    ++writeCount_;
}

void SettingsStore::commit() {
    if (pending_.empty()) return;
    if (backend_) {
        const std::vector<std::pair<std::string, PrefValue>> changes(pending_.begin(), pending_.end());
        backend_->commit(changes);
    }
    pending_.clear();
}

bool SettingsStore::hasPendingWrites() const { return !pending_.empty(); }

} // namespace engine
