// The automation driver: one JSON command per line in, one JSON answer per line out.
// The commands are described in docs/driver.md.
#pragma once

#include "app/GameSession.h"
#include "app/LineChannel.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Driver {
public:
    // One command: its name, what carries it out (a member or a free function taking the driver)
    // and its form as "help" lists it. The table of them is in Driver.cpp, one line each.
    struct Op {
        std::string_view name;
        std::function<nlohmann::json(Driver&, const nlohmann::json&)> run;
        std::string_view form;
    };

    // `afterFrame`, when given, runs after each frame the driver runs.
    explicit Driver(GameSession& session, std::function<void()> afterFrame = {});

    // Answers one line; a malformed line or a failing command gets {"ok":false,"error":...}.
    // A command's "id" field, when given, comes back in its answer. After a commit of the settings
    // failed, until one lands, every answer also carries "saved":false and "saveError" (why).
    // A line nested deeper than maxCommandDepth is refused before it is parsed.
    nlohmann::json answer(std::string_view line);
    // The same answer as the line to write back, with the "id" exactly as the command's text has it.
    std::string answerLine(std::string_view line);
    bool quitRequested() const { return quit_; }

    // For the commands.
    GameSession& session() { return session_; }
    engine::Engine& engine() { return engine_; }
    nlohmann::json clock() const;                                      // "frame" and "time"
    engine::GameObject& objectAt(const nlohmann::json& command);       // at the command's "path", active or not
    engine::GameObject& usableObjectAt(const nlohmann::json& command); // ... and active in the hierarchy
    // Runs frames until `done` holds (checked before each), `most` frames have run or a stop was
    // asked for; the scene is loaded first. True when `done` held.
    bool runFramesUntil(const std::function<bool()>& done, long most);

private:
    nlohmann::json frames(const nlohmann::json& command);
    nlohmann::json seconds(const nlohmann::json& command);
    nlohmann::json until(const nlohmann::json& command);
    nlohmann::json click(const nlohmann::json& command);
    nlohmann::json set(const nlohmann::json& command);
    nlohmann::json setactive(const nlohmann::json& command);
    nlohmann::json get(const nlohmann::json& command);
    nlohmann::json find(const nlohmann::json& command);
    nlohmann::json tree(const nlohmann::json& command);
    nlohmann::json scene(const nlohmann::json& command);
    nlohmann::json pref(const nlohmann::json& command);
    nlohmann::json setpref(const nlohmann::json& command);
    nlohmann::json log(const nlohmann::json& command);
    nlohmann::json audio(const nlohmann::json& command);
    nlohmann::json capture(const nlohmann::json& command);
    nlohmann::json timescale(const nlohmann::json& command);
    nlohmann::json device(const nlohmann::json& command);
    nlohmann::json native(const nlohmann::json& command);
    nlohmann::json setfield(const nlohmann::json& command);
    nlohmann::json hit(const nlohmann::json& command);
    nlohmann::json input(const nlohmann::json& command); // touch, key, axis
    nlohmann::json help(const nlohmann::json& command);
    nlohmann::json adnetwork(const nlohmann::json& command);
    nlohmann::json quit(const nlohmann::json& command);

    nlohmann::json replyTo(std::string_view line);
    nlohmann::json carryOut(const nlohmann::json& command);
    void step();

    GameSession& session_;
    engine::Engine& engine_;
    bool quit_ = false;
    std::function<void()> afterFrame_;
    static const std::vector<Op> ops_;
};

// The answer to a line longer than `maxLineBytes`, which is skipped unread.
std::string tooLongLineAnswer(std::size_t maxLineBytes);

// Answers commands until "quit", the end of the input, a stop signal or an answer that cannot be
// written. Quitting the session (which commits the profile) is the caller's business, unless a
// "quit" command did it.
void runDriver(GameSession& session, LineChannel& channel, std::function<void()> afterFrame = {});

} // namespace app
