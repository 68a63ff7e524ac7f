// The automation driver: one JSON command per line in, one JSON answer per line out.
// The commands are described in docs/driver.md.
#pragma once

#include "app/GameSession.h"
#include "app/LineChannel.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace app {

class Driver {
public:
    explicit Driver(GameSession& session);

    // Answers one line; a malformed line or a failing command gets {"ok":false,"error":...}.
    nlohmann::json answer(std::string_view line);
    bool quitRequested() const { return quit_; }

private:
    using Command = nlohmann::json (Driver::*)(const nlohmann::json&);
    nlohmann::json frames(const nlohmann::json& command);
    nlohmann::json seconds(const nlohmann::json& command);
    nlohmann::json click(const nlohmann::json& command);
    nlohmann::json set(const nlohmann::json& command);
    nlohmann::json get(const nlohmann::json& command);
    nlohmann::json tree(const nlohmann::json& command);
    nlohmann::json scene(const nlohmann::json& command);
    nlohmann::json pref(const nlohmann::json& command);
    nlohmann::json setpref(const nlohmann::json& command);
    nlohmann::json log(const nlohmann::json& command);
    nlohmann::json timescale(const nlohmann::json& command);
    nlohmann::json device(const nlohmann::json& command);
    nlohmann::json native(const nlohmann::json& command);
    nlohmann::json hit(const nlohmann::json& command);
    nlohmann::json input(const nlohmann::json& command); // touch, key, axis
    nlohmann::json quit(const nlohmann::json& command);

    nlohmann::json clock() const;
    engine::GameObject& objectAt(const nlohmann::json& command);
    engine::GameObject& usableObjectAt(const nlohmann::json& command);

    GameSession& session_;
    engine::Engine& engine_;
    bool quit_ = false;
    static const std::map<std::string, Command, std::less<>> commands_;
};

// Answers commands until "quit", the end of the input, a stop signal or an answer that cannot be
// written. Quitting the session (which commits the profile) is the caller's business, unless a
// "quit" command did it.
void runDriver(GameSession& session, LineChannel& channel);

} // namespace app
