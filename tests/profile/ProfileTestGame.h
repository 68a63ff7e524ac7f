// A small game for the profile's tests: one scene with the profile store, its "Username" label and
// a name-entry panel, plus whatever a test adds; a settings backend that starts from given keys and
// records every commit; and the engine's error reports, collected.
#pragma once

#include "platform/core/Engine.h"
#include "platform/settings/SettingsBackend.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayFabLogin.h"
#include "profile/ProfileKeys.h"
#include "support/TestScenes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace profile_testing {

using engine::PrefValue;
using Prefs = std::map<std::string, PrefValue>;
using Commit = std::vector<std::pair<std::string, PrefValue>>;

class RecordingBackend : public engine::SettingsBackend {
public:
    RecordingBackend(Prefs stored, std::vector<Commit>& commits) : stored_(std::move(stored)), commits_(commits) {}
    Prefs loadAll() override { return stored_; }
    void commit(const Commit& changes) override { commits_.push_back(changes); }

private:
    Prefs stored_;
    std::vector<Commit>& commits_;
};

// Every key the profile store reads or writes.
inline const std::vector<std::string> profileKeys{
    "COINS",     "XP",         "LEVEL",     "USERNAME",   "SAVENONET",   "SKINSDATA",  "HAIRDATA",
    "BEARDDATA", "HELMETDATA", "ACESSDATA", "PISTOLDATA", "RIFLEDATA",   "KNIFEDATA",  "SKIN",
    "HAIR",      "BEARD",      "HELMET",    "ACESS",      "PISTOLATIVA", "RIFLEATIVA", "KNIFEATIVA"};

class ProfileTestGame {
public:
    using Builder = std::function<void(engine::Engine&)>;

    // The store starts from `stored`; `more` adds objects after the profile's own.
    explicit ProfileTestGame(Prefs stored = {}, Builder more = {})
        : engine_(testing_support::scenesOf({[more](engine::Engine& e) { buildProfileScene(e, more); }}),
                  options(std::move(stored))) {}

    engine::Engine& engine() { return engine_; }
    engine::SettingsStore& settings() { return engine_.settings(); }
    profile::PlayFabLogin& store() { return *profile::PlayFabLogin::playerInstance; }
    engine::GameObject& panel() { return *engine_.activeScene().findRoot("UsernamePanel"); }

    // Sets every profile key to a value no save writes and commits it, so the next commit holds
    // exactly the keys written since.
    void markEveryKeyUnwritten() {
        for (auto& key : profileKeys) settings().setFloat(key, -7.0f);
        engine_.step();
        commits.clear();
    }
    std::vector<std::string> keysOfLastCommit() const {
        std::vector<std::string> keys;
        if (!commits.empty())
            for (auto& [key, value] : commits.back()) keys.push_back(key);
        return keys;
    }

    std::vector<Commit> commits;
    std::vector<std::string> errors;

private:
    static void buildProfileScene(engine::Engine& e, const Builder& more) {
        auto& store = e.createObject(profile::PlayFabLogin::objectName).addComponent<profile::PlayFabLogin>();
        e.createObject("Username").addComponent<engine::Text>();
        auto& panel = e.createObject("UsernamePanel");
        panel.setActive(false);
        store.UsernamePanel = panel;
        if (more) more(e);
    }
    engine::EngineOptions options(Prefs stored) {
        engine::EngineOptions made;
        made.settings =
            std::make_unique<engine::SettingsStore>(std::make_unique<RecordingBackend>(std::move(stored), commits));
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }

    engine::Engine engine_;
};

} // namespace profile_testing
