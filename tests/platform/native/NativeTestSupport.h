// Test support for the native bridge: a thread-safe log that tests wait on (with a timeout,
// never a sleep), a proxy of the ad-callback interface that logs its codes, and the bridge bound
// to an Android device, with or without the emulated publisher class registered.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Device.h"
#include "platform/native/EmulatedPublisherSdk.h"
#include "platform/native/NativeBridge.h"

namespace nativetest {

using namespace std::chrono_literals;

template <typename T>
class WaitableLog {
public:
    void add(T value) {
        {
            std::lock_guard lock(mutex_);
            values_.push_back(std::move(value));
            threads_.push_back(std::this_thread::get_id());
        }
        changed_.notify_all();
    }
    bool waitFor(std::size_t count, std::chrono::milliseconds timeout = 5s) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return values_.size() >= count; });
    }
    std::vector<T> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<T> values_;
    std::vector<std::thread::id> threads_;
};

// Stands in for the game's callback proxy in engine-level tests.
class ResultProxy : public engine::NativeProxy {
public:
    ResultProxy()
        : NativeProxy(std::string(engine::EmulatedPublisherSdk::callbackInterface),
                      {{"onResult", {1, [this](std::span<const std::int32_t> args) { codes.add(args[0]); }}}}) {}
    WaitableLog<std::int32_t> codes;
};

inline engine::Device androidDevice() {
    engine::Device device;
    device.platform = engine::PlatformKind::Android;
    return device;
}

// The bridge runs as Android for the object's lifetime, with no native class registered.
struct OnAndroid {
    engine::Device device = androidDevice();
    engine::NativeRuntime& runtime = engine::NativeRuntime::current();
    OnAndroid() { runtime.bindDevice(&device); }
    ~OnAndroid() { runtime.bindDevice(nullptr); }
    OnAndroid(const OnAndroid&) = delete;
    OnAndroid& operator=(const OnAndroid&) = delete;
};

// The emulated device: Android with the publisher class registered.
struct OnEmulatedDevice : OnAndroid {
    std::shared_ptr<engine::EmulatedPublisherSdk> sdk = std::make_shared<engine::EmulatedPublisherSdk>();
    engine::NativeClassRegistration registration{runtime, std::string(engine::EmulatedPublisherSdk::nativeClassName),
                                                 sdk};
};

inline engine::NativeClass publisherClass() {
    return engine::NativeClass(std::string(engine::EmulatedPublisherSdk::nativeClassName));
}

} // namespace nativetest
