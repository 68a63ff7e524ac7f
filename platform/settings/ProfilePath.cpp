// Finds the per-user data directory (XDG base directories, then $HOME, then the
// password database) and makes sure the game's folder exists in it.
#include "platform/settings/ProfilePath.h"

#include "platform/core/PrintableText.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
std::optional<fs::path> xdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!xdg || !*xdg || !fs::path(xdg).is_absolute()) return std::nullopt;
    return fs::path(xdg);
}

std::optional<fs::path> homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return fs::path(found->pw_dir);
    return std::nullopt;
}

fs::path dataHome() {
    if (auto xdg = xdgDataHome()) return *xdg;
    if (auto home = homeDirectory()) return *home / ".local" / "share";
    throw std::runtime_error("Cannot find a place for the profile: neither XDG_DATA_HOME nor HOME is set");
}

} // namespace

fs::path defaultProfilePath() {
    const fs::path directory = dataHome() / "arena";
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) throw std::runtime_error("Cannot create '" + printable(directory.string()) + "': " + error.message());
    return directory / "profile.sqlite";
}

} // namespace engine
