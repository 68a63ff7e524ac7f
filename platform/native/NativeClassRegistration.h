// Keeps a native class registered with the bridge for as long as this object lives.
#pragma once

#include <memory>
#include <string>

#include "platform/native/NativeRuntime.h"

namespace engine {

class NativeClassRegistration {
public:
    NativeClassRegistration(NativeRuntime& runtime, std::string name, std::shared_ptr<NativeClassImpl> impl);
    ~NativeClassRegistration();
    NativeClassRegistration(const NativeClassRegistration&) = delete;
    NativeClassRegistration& operator=(const NativeClassRegistration&) = delete;

private:
    NativeRuntime& runtime_;
    std::string name_;
};

} // namespace engine
