// `arena autoplay`: a whole session played headless (app/AutoplaySession.h), the engine log and the
// session's narration on standard output, each match's figures on standard error.
#include "app/AutoplaySession.h"
#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "app/SessionCommand.h"

#include <iostream>

namespace app {

namespace {

class AutoplayCommand : public SessionCommand {
public:
    AutoplayCommand()
        : SessionCommand("autoplay", "play a whole session headless: menu, shop, a room, a fight until death, home") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command
            .add_option("--room", room_,
                        "the room to pay (default: the cheapest with a fee that the coins cover, else a free one)")
            ->check(CLI::NonNegativeNumber);
        command
            .add_option("--coins", coins_,
                        "coins a new profile starts with (default 500, enough for a pistol and a room)")
            ->check(CLI::NonNegativeNumber);
        command
            .add_option("--match-seconds", options_.matchLimitSeconds,
                        "game seconds after which the player gives up a match (default 900)")
            ->check(CLI::Range(1.0, 86400.0));
        addSkillOption(command, options_.skill);
    }

    int play(GameSession& session) override {
        if (room_ >= 0) options_.room = room_;
        auto& engine = session.engine();
        if (!engine.settings().hasKey("COINS")) engine.settings().setInt("COINS", coins_);
        auto say = [](const std::string& line) { std::cout << line << '\n'; };
        engine.log().setSink(say);
        AutoplayOutcome outcome = playAutoplaySession(engine, options_, say, [](const MatchFigures& figures) {
            std::cout << std::flush;
            std::cerr << describeFigures(figures) << '\n' << std::flush;
        });
        std::cout << std::flush;
        return outcome.completed ? Done : Failure;
    }

private:
    int room_ = -1;
    int coins_ = 500; // a fresh profile's first-run 0 buys nothing
    AutoplayOptions options_;
};

} // namespace

std::unique_ptr<Subcommand> makeAutoplayCommand() { return std::make_unique<AutoplayCommand>(); }

} // namespace app
