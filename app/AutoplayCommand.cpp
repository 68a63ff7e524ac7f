// `arena autoplay`: a whole session played headless (app/AutoplaySession.h), the engine log and the
// session's narration on standard output, each match's figures on standard error.
#include "app/AutoplaySession.h"
#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "app/RoomEntry.h"
#include "app/SessionCommand.h"

#include <iostream>
#include <limits>
#include <unistd.h>

namespace app {

namespace {

// Runs an autoplay session on the engine of the GameSession it is given. The options are parsed
// straight into the fields below; play() then completes options_ with the room and the content,
// gives a new profile its coins and hands over to playAutoplaySession, whose callbacks do the
// printing. Narration and engine log share one output function, while figures and the progress bar
// go to standard error.
class AutoplayCommand : public SessionCommand {
public:
    AutoplayCommand()
        : SessionCommand("autoplay", "play a whole session headless: menu, shop, a room, a fight until death, home") {}

protected:
    // Each option writes into a field, so that field's initial value is the default when the
    // option is absent.
    void addOwnOptions(CLI::App& command) override {
        command
            .add_option("--room", room_,
                        "the room to pay (default: the cheapest with a fee that the coins cover, else a free one)")
            ->transform(wholeNumberFrom(0, std::numeric_limits<int>::max()));
        command
            .add_option("--coins", coins_,
                        "coins a new profile starts with (default 500, enough for a pistol and a room)")
            ->transform(wholeNumberFrom(0, std::numeric_limits<int>::max()));
        command
            .add_option("--match-seconds", options_.matchLimitSeconds,
                        "game seconds after which the player gives up a match (default 900)")
            ->check(secondsFrom(1, 86400));
        addSkillOption(command, options_.skill);
        command
            .add_option("--matches", options_.matches,
                        "play N matches in a row on one profile, buying the next rifle between them and paying the "
                        "dearest room the coins cover (a line per match and a progress bar on standard error)")
            ->transform(wholeNumberFrom(1, 100000));
    }

    int play(GameSession& session) override {
        // Checked before the settings are touched, so an unknown room ends the command without
        // giving the profile coins.
        if (room_ >= 0 && !roomInContent(*session.content(), room_, std::cerr)) return Failure;
        if (room_ >= 0) options_.room = room_;
        options_.content = session.content();
        auto& engine = session.engine();
        // Only a profile with no "COINS" entry gets the starting coins. A saved balance wins over
        // --coins, even a balance of 0.
        if (!engine.settings().hasKey("COINS")) engine.settings().setInt("COINS", coins_);
        auto say = [](const std::string& line) { std::cout << line << '\n'; };
        engine.log().setSink(say);
        // The bar is redrawn in place, so it is drawn only for a person watching a terminal.
        bool bar = options_.matches > 0 && isatty(STDERR_FILENO);
        // Blanks the line with as many spaces as the bar at 0 matches is wide, so it relies on
        // later bars being no wider than that.
        auto clearBar = [&] {
            if (bar) std::cerr << '\r' << std::string(progressBar(0, options_.matches).size(), ' ') << '\r';
        };
        if (bar) std::cerr << progressBar(0, options_.matches) << std::flush;
        AutoplayOutcome outcome = playAutoplaySession(
            engine, options_, say,
            [&](const MatchFigures& figures) {
                // Lines from say end in '\n' without a flush; flushing here puts them ahead of the
                // figures when both streams share a terminal.
                std::cout << std::flush;
                clearBar();
                std::cerr << describeFigures(figures) << '\n' << std::flush;
            },
            [&](const std::string& line, int done) {
                std::cerr << line << '\n';
                // Drawn last and without a line end, so the cursor stays on the bar's line and the
                // next clearBar can wipe it.
                if (bar) std::cerr << progressBar(done, options_.matches);
                std::cerr << std::flush;
            });
        clearBar();
        std::cout << std::flush;
        // A stopped session counts as success too.
        return outcome.completed || outcome.stopped ? Done : Failure;
    }

private:
    // -1 means no room was asked for; --room starts at 0, so it cannot be typed.
    int room_ = -1;
    int coins_ = 500; // a fresh profile's first-run 0 buys nothing
    AutoplayOptions options_;
};

} // namespace

std::unique_ptr<Subcommand> makeAutoplayCommand() { return std::make_unique<AutoplayCommand>(); }

} // namespace app
