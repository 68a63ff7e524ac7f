// The native side of one class: its static methods by name. Whoever provides a native class (on
// this machine, an emulation of the phone's) hands the method table to the constructor; the
// table never changes afterwards, so calls from several threads only read it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/native/NativeArg.h"

namespace engine {

class NativeClassImpl {
public:
    enum class Returns { Nothing, Int };
    struct StaticMethod {
        Returns returns = Returns::Nothing;
        // Runs the method; a method that returns nothing answers 0, which is ignored.
        std::function<std::int32_t(std::span<const NativeArg>)> body;
    };
    using MethodTable = std::map<std::string, StaticMethod, std::less<>>;

    explicit NativeClassImpl(MethodTable methods);
    virtual ~NativeClassImpl() = default;
    NativeClassImpl(const NativeClassImpl&) = delete;
    NativeClassImpl& operator=(const NativeClassImpl&) = delete;

    const StaticMethod* findMethod(std::string_view name) const; // nullptr when absent

private:
    const MethodTable methods_;
};

} // namespace engine
