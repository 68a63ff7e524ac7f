// A handle to a native class by name, for static calls. The class is looked up at each call, so
// a handle is cheap to take and drop; a missing class or method throws NativeCallError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativeArg.h"

namespace engine {

class NativeClass {
public:
    explicit NativeClass(std::string name);

    const std::string& name() const { return name_; }

    void callStatic(std::string_view method, std::vector<NativeArg> args) const;
    // The method must return an integer.
    std::int32_t callStaticInt(std::string_view method, std::vector<NativeArg> args) const;

private:
    std::string name_;
};

} // namespace engine
