// The device's unique identifier: made once per installation and kept in a file beside the
// profile, so it stays the same from one run to the next.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// For ":memory:" a fresh identifier is made for each run.
std::string installationIdentifier(const std::filesystem::path& profile);

} // namespace app
