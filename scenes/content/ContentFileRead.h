// Reading a designer's content file whole, from a regular file only and within a size limit: a FIFO
// or a device is refused at once instead of blocking or reading for ever.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace scenes {

constexpr std::size_t maxContentFileBytes = std::size_t(4) << 20; // 4 MB

// The file's bytes; throws ContentError ("FILE: what is wrong") when it is no regular file, is larger
// than maxContentFileBytes or cannot be read.
std::string readContentFile(const std::filesystem::path& path);

} // namespace scenes
