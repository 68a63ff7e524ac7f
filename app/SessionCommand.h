// A subcommand that plays one game session. The options every such command shares are declared
// here, once; the profile is opened, played, quit, and how that went becomes the exit code.
#pragma once

#include "app/GameSession.h"
#include "app/Subcommand.h"

#include <optional>
#include <string>

namespace app {

class SessionCommand : public Subcommand {
public:
    using Subcommand::Subcommand;
    void addOptions(CLI::App& command) final;
    int run() final;

protected:
    virtual void addOwnOptions(CLI::App&) {}
    // Plays the opened session; the session is quit afterwards. Answers the exit code so far.
    virtual int play(GameSession& session) = 0;

private:
    SessionOptions session_;
    std::string platform_ = "desktop";
    std::string reachability_ = "lan";
    std::string content_; // empty: the content built into the executable
    std::string size_ = "1920x1080";
    float pixelRatio_ = 1.0f;
    std::optional<std::string> culture_; // none: the environment's
};

} // namespace app
