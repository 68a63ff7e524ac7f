// The error of a native call that cannot be made: an unknown class or method, a wrong argument
// list, or no native side at all. It names the class (or interface) and the method involved.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class NativeCallError : public std::runtime_error {
public:
    NativeCallError(std::string_view owner, std::string_view method, std::string_view reason);

    const std::string& owner() const { return owner_; } // class or interface name
    const std::string& method() const { return method_; }

private:
    std::string owner_;
    std::string method_;
};

} // namespace engine
