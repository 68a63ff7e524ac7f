// `arena run`: the game from its boot scene on the simulated clock, the engine log on standard output.
#include "app/OptionChecks.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"

#include <iostream>

namespace app {

namespace {

class RunCommand : public SessionCommand {
public:
    RunCommand() : SessionCommand("run", "run the game from its boot scene on the simulated clock") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command.add_option("--seconds", seconds_, "seconds of game time to run (default 10)")
            ->check(secondsFromZeroTo(86400));
    }

    int play(GameSession& session) override {
        auto& engine = session.engine();
        engine.log().setSink([](const std::string& entry) { std::cout << entry << '\n'; });
        double until = engine.time().unscaledTime + seconds_ - 1e-9; // sums of frame times drift in the last bits
        while (!stopRequested() && engine.time().unscaledTime < until) engine.step();
        std::cout << std::flush;
        return 0;
    }

private:
    double seconds_ = 10.0;
};

} // namespace

std::unique_ptr<Subcommand> makeRunCommand() { return std::make_unique<RunCommand>(); }

} // namespace app
