// A profile whose header gives a write version (byte 18) above 2, the highest SQLite writes: SQLite
// then opens the file for reading only, though it is sound and writable, and the player could never
// save again. Its rows are copied into a fresh profile, which takes its place; the odd file is kept
// unchanged beside it.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace engine {

// The header's write version when it is one that makes SQLite open the file for reading only.
std::optional<int> readOnlyWriteVersion(const std::filesystem::path& file);

struct ProfileCopied {
    std::filesystem::path kept; // the odd file's new name
    std::size_t settings = 0;   // rows copied
};

// Reads every row of `file`, writes them to a fresh profile at a temporary name, sets `file` aside
// (as "<file>.readonly-header-...") and moves the fresh one into its place. Killed at any moment, the
// rows are either still in `file` or already in the finished copy, which the next open adopts.
ProfileCopied copyIntoFreshProfile(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// A copy that was finished but not yet moved into place when the game was killed, found while the
// profile itself is missing or empty: it becomes the profile. True when it did.
bool adoptFinishedCopy(const std::filesystem::path& file);

} // namespace engine
