// The names a content file gives the values of a small enum ("box", "planks", "harbor"): a table in
// the enum's order, looked up by name and listed for a message.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class Enum, std::size_t N>
std::optional<Enum> enumNamed(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return Enum(i);
    return std::nullopt;
}

// "a, b, c"
template <std::size_t N>
std::string joinedNames(const std::array<std::string_view, N>& names) {
    std::string joined;
    for (std::string_view name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
    return joined;
}

} // namespace engine
