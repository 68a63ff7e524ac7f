/*
 * Builds a running engine from the session options and ties it to the native runtime and the ad
 * network, which live outside the session and are handed pointers into it. Content is loaded
 * before the settings are opened, and the engine is bound only once it exists. The destructor
 * quits if needed and then clears those ties.
 */
#include "app/GameSession.h"

#include "app/DeviceIdentity.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/native/NativeRuntime.h"
#include "platform/settings/ProfilePath.h"
#include "platform/settings/SqliteSettings.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

namespace app {

GameSession::GameSession(const SessionOptions& options, std::ostream& messages)
    : messages_(messages), nativeDevice_(std::make_shared<engine::EmulatedPublisherSdk>()) {
    // When the caller brings its own scenes, options.content is ignored, even if it is set.
    content_ = options.scenes ? scenes::builtInContent() : scenes::loadContent(options.content);
    const std::filesystem::path& profile = profilePath_ =
        options.profile.empty() ? engine::defaultProfilePath() : std::filesystem::path(options.profile);
    engine::EngineOptions engineOptions;
    engineOptions.settings = std::make_unique<engine::SettingsStore>(engine::openSqliteSettings(profile, messages));
    engineOptions.seed = options.seed;
    engineOptions.screen = options.screen;
    engineOptions.device.reachability = options.reachability;
    engine::setCulture(engineOptions.device, options.culture);
    engineOptions.device.uniqueIdentifier = installationIdentifier(profile);
    // The options are moved into the engine here, so every setting has to be filled in above.
    // gameScenes() also needs content_ loaded.
    engine_ = std::make_unique<engine::Engine>(options.scenes ? *options.scenes : scenes::gameScenes(content_),
                                               std::move(engineOptions));
    engine::NativeRuntime::current().bindDevice(&engine_->device());
    engine::AdNetwork::current().bindEngine(engine_.get());
    setPlatform(options.platform);
}

// Members are destroyed after this body, so engine_ is still alive while the outside pointers to
// it are cleared.
GameSession::~GameSession() {
    if (!quit_) {
        engine::QuitOutcome outcome = quit();
        if (!outcome.saved) messages_ << "arena: " << outcome.message << '\n';
    }
    engine::AdNetwork::current().bindEngine(nullptr);
    auto& runtime = engine::NativeRuntime::current();
    runtime.unregisterClass(engine::EmulatedPublisherSdk::nativeClassName);
    runtime.bindDevice(nullptr);
}

engine::QuitOutcome GameSession::quit() {
    // Set before the engine quits, so the destructor does not try again if that call throws.
    quit_ = true;
    return engine_->quit();
}

// The device's platform and the class registration change together. The same nativeDevice_ object
// is registered each time, so switching away from Android and back does not create a new one.
void GameSession::setPlatform(engine::PlatformKind platform) {
    engine_->device().platform = platform;
    auto& runtime = engine::NativeRuntime::current();
    if (platform == engine::PlatformKind::Android)
        runtime.registerClass(std::string(engine::EmulatedPublisherSdk::nativeClassName), nativeDevice_);
    else runtime.unregisterClass(engine::EmulatedPublisherSdk::nativeClassName);
}

} // namespace app
