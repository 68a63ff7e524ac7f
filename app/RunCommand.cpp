// `arena run`: the game from its boot scene on the simulated clock, the engine log on standard output.
#include "app/LineChannel.h"
#include "app/MatchRun.h"
#include "app/OptionChecks.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"

#include <unistd.h>

namespace app {

namespace {

class RunCommand : public SessionCommand {
public:
    RunCommand() : SessionCommand("run", "run the game from its boot scene on the simulated clock") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command.add_option("--seconds", seconds_, "seconds of game time to run (default 10)")
            ->check(secondsFromZeroTo(86400));
        command.add_flag("--autoplay", autoplay_, "the player's character in a match is played by its autoplay brain");
    }

    // A log that can no longer be written (its reader left) ends the run as a stop does.
    int play(GameSession& session) override {
        auto& engine = session.engine();
        engine.log().setSink(
            [this](const std::string& entry) { logWritable_ = logWritable_ && log_.writeLine(entry); });
        double until = engine.time().unscaledTime + seconds_ - 1e-9; // sums of frame times drift in the last bits
        while (!stopRequested() && logWritable_ && engine.time().unscaledTime < until) {
            engine.step();
            if (autoplay_) switchOnAutoplay(engine);
        }
        return 0;
    }

private:
    double seconds_ = 10.0;
    bool autoplay_ = false;
    LineChannel log_{-1, STDOUT_FILENO}; // the engine log, lines teardown logs at quit included
    bool logWritable_ = true;
};

} // namespace

std::unique_ptr<Subcommand> makeRunCommand() { return std::make_unique<RunCommand>(); }

} // namespace app
