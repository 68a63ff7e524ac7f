// `arena run`: the game from its boot scene on the simulated clock, the engine log on standard output.
#include "app/AutoplayMatch.h"
#include "app/ExitCode.h"
#include "app/LineChannel.h"
#include "app/MatchRun.h"
#include "app/OptionChecks.h"
#include "app/RoomEntry.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"
#include "platform/core/PrintableText.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace app {

namespace {

// The members hold the parsed options by the time run() calls play(), which steps the engine until
// the first of its ends comes: a stop signal, a log that cannot be written, the time limit, or an
// autoplay match that is over or has failed.
class RunCommand : public SessionCommand {
public:
    RunCommand() : SessionCommand("run", "run the game from its boot scene on the simulated clock") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command.add_option("--seconds", seconds_, "seconds of game time to run (default 10)")
            ->check(secondsFromZeroTo(86400));
        command.add_flag("--autoplay", autoplay_, "the player's character in a match is played by its autoplay brain");
        // needs() looks its option up by name among those already added, so --autoplay has to be
        // registered before this option and --room.
        addSkillOption(command, skill_)->needs("--autoplay");
        command
            .add_option("--room", room_,
                        "with --autoplay: pay and enter this room through its button once the menu has started, "
                        "play its match to the end and tell what happens on standard error")
            ->transform(wholeNumberFrom(0, std::numeric_limits<int>::max()))
            ->needs("--autoplay");
        command.add_flag("--quiet", quiet_, "no summary line on standard error at the end");
    }

    // A log that can no longer be written (its reader left) ends the run as a stop does.
    int play(GameSession& session) override {
        // Checked before the first frame is stepped; the Failure still passes through the quit in
        // run().
        if (room_ && !roomInContent(*session.content(), *room_, std::cerr)) return Failure;
        auto& engine = session.engine();
        // The sink is still in use after play() returns, while run() quits the session, so it
        // writes to a member and not to a local. After one failed write the && skips writeLine, so
        // the flag stays false.
        engine.log().setSink(
            [this](const std::string& entry) { logWritable_ = logWritable_ && log_.writeLine(entry); });
        auto started = std::chrono::steady_clock::now();
        // The small allowance lets a clock that rounding left a hair short of the target count as
        // there, instead of running one frame more. With --seconds 0 no frame is stepped.
        double until = engine.time().unscaledTime + seconds_ - engine::timeEpsilon;
        // Built without --autoplay too, but then afterFrame() is not called on it.
        AutoplayMatch autoplay(room_, skill_, [](const std::string& line) { std::cerr << "arena: " << line << '\n'; });
        while (!stopRequested() && logWritable_ && engine.time().unscaledTime < until && !autoplay.over() &&
               !autoplay.failed()) {
            engine.step();
            if (autoplay_) autoplay.afterFrame(engine);
        }
        // Made before run() quits the session, so it tells the scene and clock the loop ended on;
        // the wall time leaves out the session's opening.
        if (!quiet_) std::cerr << summary(session, std::chrono::steady_clock::now() - started) << '\n';
        // A stop, a lost log reader and the time limit all end as Done.
        return autoplay.failed() ? Failure : Done;
    }

    // arena: scene 1 "Menu" after 600 frames, 10.000 s simulated in 0.042 s; profile /home/me/profile.sqlite
    static std::string summary(GameSession& session, std::chrono::steady_clock::duration wall) {
        auto& engine = session.engine();
        std::ostringstream line;
        line << std::fixed << std::setprecision(3) << "arena: ";
        if (engine.started())
            line << "scene " << engine.activeScene().buildIndex() << " \"" << engine.activeScene().name() << "\"";
        else line << "no scene";
        line << " after " << engine.time().frameCount << " frames, " << engine.time().unscaledTime << " s simulated in "
             << std::chrono::duration<double>(wall).count() << " s; profile "
             << engine::printable(session.profilePath().string());
        return line.str();
    }

private:
    double seconds_ = 10.0;
    bool autoplay_ = false;
    std::optional<int> room_; // with autoplay: the room entered through its button
    engine::character::AutoplaySkill skill_ = engine::character::AutoplaySkill::Median;
    bool quiet_ = false;
    LineChannel log_{-1, STDOUT_FILENO}; // the engine log, lines teardown logs at quit included
    bool logWritable_ = true;
};

} // namespace

std::unique_ptr<Subcommand> makeRunCommand() { return std::make_unique<RunCommand>(); }

} // namespace app
