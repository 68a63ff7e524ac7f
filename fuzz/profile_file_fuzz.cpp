// Fuzz target: the bytes are a profile file's contents, opened as the game opens its profile.
// Whatever they hold, the file is adopted or set aside for a fresh profile, never a crash and
// never a refusal; the store opened on it then takes a save that the next open reads back.
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& scratchDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "arena-profile-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "profile fuzz: %s\n", what.c_str());
    std::abort();
}

std::int32_t savedCoins(const fs::path& profile) {
    std::ostringstream messages;
    engine::SettingsStore store(engine::openSqliteSettings(profile, messages));
    return store.getInt("COINS");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = scratchDir();
    for (auto& each : fs::directory_iterator(dir)) fs::remove_all(each.path());
    fs::path profile = dir / "profile.sqlite";
    std::ofstream(profile, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    constexpr std::int32_t coins = 4321;
    try {
        std::ostringstream messages;
        engine::SettingsStore store(engine::openSqliteSettings(profile, messages));
        store.getInt("COINS");
        store.getString("USERNAME");
        store.getFloat("VOLUME");
        store.setInt("COINS", coins);
        store.commit();
    } catch (const std::exception& failure) {
        fail(std::string("opening or saving failed: ") + failure.what());
    }
    try {
        if (savedCoins(profile) != coins) fail("the save did not reach the file");
    } catch (const std::exception& failure) {
        fail(std::string("reopening failed: ") + failure.what());
    }
    return 0;
}
