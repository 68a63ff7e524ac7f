// Started by the settings crash test and killed at a random moment: each frame writes
// the same counter into all K keys, commits, then prints the counter it committed.
// Usage: settings_crash_child PROFILE KEYS
#include "platform/SettingsStore.h"
#include "platform/SqliteSettings.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// A bound in case the test that started it is gone and cannot kill it.
constexpr int maxFrames = 200000;

std::string keyName(int index) {
    return "key-" + std::to_string(index);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: settings_crash_child PROFILE KEYS\n";
        return 2;
    }
    try {
        const int keys = std::stoi(argv[2]);
        engine::SettingsStore store(engine::openSqliteSettings(argv[1], std::cerr));
        const int start = store.getInt(keyName(0)) + 1;
        for (int counter = start; counter < start + maxFrames; ++counter) {
            for (int k = 0; k < keys; ++k)
                store.setInt(keyName(k), counter);
            store.commit();
            std::printf("%d\n", counter);
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "settings_crash_child: " << error.what() << "\n";
        return 1;
    }
}
