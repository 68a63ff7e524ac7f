// A game-side object implementing a native interface by name: the native side calls its methods
// by name with integer arguments. Subclasses hand their method table to the constructor; it never
// changes afterwards, so any number of threads may invoke a proxy at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class NativeProxy {
public:
    struct Method {
        std::size_t arity = 0; // number of integer arguments the method takes
        std::function<void(std::span<const std::int32_t>)> body;
    };
    using MethodTable = std::map<std::string, Method, std::less<>>;

    NativeProxy(std::string interfaceName, MethodTable methods);
    virtual ~NativeProxy() = default;
    NativeProxy(const NativeProxy&) = delete; // method bodies are bound to this object
    NativeProxy& operator=(const NativeProxy&) = delete;

    const std::string& interfaceName() const { return interfaceName_; }

    // Runs the named method; an unknown method or a wrong argument count throws NativeCallError.
    void invoke(std::string_view method, std::span<const std::int32_t> args) const;

private:
    const std::string interfaceName_;
    const MethodTable methods_;
};

} // namespace engine
