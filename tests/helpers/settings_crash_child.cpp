// Started by the settings crash test and killed at a random moment: a behaviour writes the
// same counter into all K keys each frame; after the frame (whose end commits the settings)
// the counter is printed as committed.
// Usage: settings_crash_child PROFILE KEYS
#include "platform/core/Engine.h"
#include "platform/settings/SqliteSettings.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// A bound in case the test that started it is gone and cannot kill it.
constexpr int maxFrames = 200000;

std::string keyName(int index) { return "key-" + std::to_string(index); }

class CounterWriter : public engine::Behaviour {
public:
    explicit CounterWriter(int keys) : keys_(keys) {}
    int counter = 0;

protected:
    void awake() override { counter = engine().settings().getInt(keyName(0)); }
    void update() override {
        ++counter;
        for (int k = 0; k < keys_; ++k) engine().settings().setInt(keyName(k), counter);
    }

private:
    int keys_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: settings_crash_child PROFILE KEYS\n";
        return 2;
    }
    try {
        const int keys = std::stoi(argv[2]);
        engine::EngineOptions options;
        options.settings = std::make_unique<engine::SettingsStore>(engine::openSqliteSettings(argv[1], std::cerr));
        engine::SceneRegistry scenes;
        scenes.add(
            0, {"Writer", [keys](engine::Engine& e) { e.createObject("Writer").addComponent<CounterWriter>(keys); }});
        engine::Engine engine(std::move(scenes), std::move(options));
        engine.loadFirstScene();
        auto& writer = *engine.find("Writer")->getComponent<CounterWriter>();
        for (int frame = 0; frame < maxFrames; ++frame) {
            engine.step();
            std::printf("%d\n", writer.counter);
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "settings_crash_child: " << error.what() << "\n";
        return 1;
    }
}
