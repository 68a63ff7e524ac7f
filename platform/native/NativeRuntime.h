// The process-wide native-call bridge: which platform the game runs on (from the bound Device;
// none bound means Desktop) and which native classes exist. Off Android nothing native exists,
// so every class lookup fails. Safe to use from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Device.h"
#include "platform/native/NativeClassImpl.h"

namespace engine {

class NativeRuntime {
public:
    static NativeRuntime& current();

    // The device must outlive the binding; nullptr unbinds.
    void bindDevice(const Device* device);
    PlatformKind platform() const;

    // Replaces a class already registered under that name.
    void registerClass(std::string name, std::shared_ptr<NativeClassImpl> impl);
    void unregisterClass(std::string_view name);

    // The class's native side, or nullptr when it does not exist (always off Android).
    std::shared_ptr<NativeClassImpl> findClass(std::string_view name) const;

private:
    mutable std::mutex mutex_;
    const Device* device_ = nullptr;
    std::map<std::string, std::shared_ptr<NativeClassImpl>, std::less<>> classes_;
};

} // namespace engine
