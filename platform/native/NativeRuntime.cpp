// The registry of native classes and the bound device, guarded by one mutex.
#include "platform/native/NativeRuntime.h"

#include <utility>

namespace engine {

NativeRuntime& NativeRuntime::current() {
    static NativeRuntime runtime;
    return runtime;
}

void NativeRuntime::bindDevice(const Device* device) {
    std::lock_guard lock(mutex_);
    device_ = device;
}

PlatformKind NativeRuntime::platform() const {
    std::lock_guard lock(mutex_);
    return device_ ? device_->platform : PlatformKind::Desktop;
}

void NativeRuntime::registerClass(std::string name, std::shared_ptr<NativeClassImpl> impl) {
    std::shared_ptr<NativeClassImpl> replaced; // released after the lock: its destructor may join threads
    std::lock_guard lock(mutex_);
    auto& slot = classes_[std::move(name)];
    replaced = std::exchange(slot, std::move(impl));
}

void NativeRuntime::unregisterClass(std::string_view name) {
    std::shared_ptr<NativeClassImpl> dropped; // released after the lock: its destructor may join threads
    std::lock_guard lock(mutex_);
    if (const auto found = classes_.find(name); found != classes_.end()) {
        dropped = std::move(found->second);
        classes_.erase(found);
    }
}

std::shared_ptr<NativeClassImpl> NativeRuntime::findClass(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const bool onDevice = device_ && device_->platform == PlatformKind::Android;
    if (!onDevice) return nullptr;
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second;
}

} // namespace engine
