// One running game as the executables set it up: the profile file, the seed, the device facts,
// the build's scenes and, on the emulated Android device, the publisher's native class.
#pragma once

#include "platform/core/Device.h"
#include "platform/native/EmulatedPublisherSdk.h"
#include "platform/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace scenes {
struct GameContent;
}

namespace app {

struct SessionOptions {
    std::string profile; // a file path, ":memory:" for none, empty for the default file
    std::uint64_t seed = 1;
    engine::PlatformKind platform = engine::PlatformKind::Desktop;
    engine::Reachability reachability = engine::Reachability::LocalNetwork;
    std::string culture; // the number culture ("de-DE"); empty for the invariant culture
    std::optional<std::filesystem::path> content; // a folder with items.toml and rooms.toml; built-in when empty
    std::optional<engine::SceneRegistry> scenes;  // the game's build when empty; tests bring their own
    engine::Screen screen;                        // the size the screens are laid out for
};

class GameSession {
public:
    // Checks the content, then opens the profile; throws scenes::ContentError on broken content (the
    // profile is not touched) and engine::SettingsFileBusy when another game holds the profile.
    GameSession(const SessionOptions& options, std::ostream& messages);
    // Quits if quit() was not called, telling the messages stream what could not be saved.
    ~GameSession();

    // Tears the game down and commits the profile; a second call answers the first's outcome.
    engine::QuitOutcome quit();

    engine::Engine& engine() { return *engine_; }
    // The content the session's scenes were built from; the built-in copy when tests brought scenes.
    const std::shared_ptr<const scenes::GameContent>& content() const { return content_; }
    const std::filesystem::path& profilePath() const { return profilePath_; } // the default one resolved
    engine::EmulatedPublisherSdk& nativeDevice() { return *nativeDevice_; }
    // Changes the platform; the publisher's native class exists only on the Android device.
    void setPlatform(engine::PlatformKind platform);

private:
    std::ostream& messages_;
    std::filesystem::path profilePath_;
    std::shared_ptr<engine::EmulatedPublisherSdk> nativeDevice_;
    std::shared_ptr<const scenes::GameContent> content_;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
};

} // namespace app
