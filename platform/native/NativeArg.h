// One argument of a native static call: a 32-bit integer, a string or a proxy object that the
// native side may keep and call back later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class NativeProxy;

using NativeArg = std::variant<std::int32_t, std::string, std::shared_ptr<NativeProxy>>;

} // namespace engine
