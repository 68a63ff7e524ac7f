// `arena play`: the desktop window over the same engine, on the wall clock. With --screenshot it
// renders a number of frames off screen on the simulated clock and writes a PNG (and, beside it,
// a JSON list of what was drawn where), so that a test can look at the picture. With --autoplay a
// person watches the autoplayed session of `arena autoplay` (a room paid, a match fought by the
// player's autoplay brain, the summary, home); with --screenshot too, the brain plays the matches
// the commands enter.
#include "app/AutoplaySession.h"
#include "app/Driver.h"
#include "app/ExitCode.h"
#include "app/MatchRun.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"
#include "app/window/GameWindow.h"
#include "app/window/WallClock.h"

#include <fstream>
#include <iostream>

namespace app {

namespace {

// The window is closed (or the program asked to stop) while the autoplayed session runs.
struct WatchEnded {};

// The wall clock of a watched session: before each frame of the session's own loop it shows the
// frame before, so the window keeps up with a session that steps the engine itself.
class WatchingClock : public engine::Clock {
public:
    explicit WatchingClock(GameWindow*& window) : window_(window) {}
    double nextFrameSeconds() override {
        if (window_ && (stopRequested() || !window_->show())) throw WatchEnded{};
        return wall_.nextFrameSeconds();
    }

private:
    GameWindow*& window_;
    WallClock wall_;
};

class PlayCommand : public SessionCommand {
public:
    PlayCommand() : SessionCommand("play", "the desktop window: see and play every scene") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command.add_option("--screenshot", screenshot_, "render off screen and write this PNG file, then quit")
            ->check(CLI::Validator(
                [](std::string& file) { return file.empty() ? std::string("the screenshot needs a file name") : ""; },
                "FILE"));
        command.add_option("--frames", frames_, "frames to render before the screenshot (default 3)")
            ->check(CLI::Range(1, 1'000'000));
        command
            .add_option("--commands", commands_,
                        "a file of driver commands (JSON lines) to carry out before the window's frames")
            ->check(CLI::ExistingFile);
        command.add_flag("--autoplay", autoplay_,
                         "watch the autoplayed session: a room paid, a match fought by the autoplay brain, home");
        command
            .add_option("--room", room_,
                        "with --autoplay, the room to pay (default: the cheapest with a fee that the coins cover)")
            ->check(CLI::NonNegativeNumber);
    }

    int play(GameSession& session) override {
        WindowOptions options;
        options.offscreen = !screenshot_.empty();
        options.width = session.engine().screen().width;
        options.height = session.engine().screen().height;
        GameWindow* watched = nullptr;
        if (!options.offscreen && autoplay_) session.engine().setClock(std::make_unique<WatchingClock>(watched));
        else if (!options.offscreen) session.engine().setClock(std::make_unique<WallClock>());
        GameWindow window(session.engine(), options);
        if (!carryOutCommands(session)) return Failure;
        if (options.offscreen) { // only the last frame is drawn: the picture shows nothing of the others
            for (int frame = 0; frame < frames_ && !stopRequested(); ++frame) {
                window.frame(frame + 1 == frames_);
                if (autoplay_) switchOnAutoplay(session.engine());
            }
            return window.writeScreenshot(screenshot_) ? Done : Failure;
        }
        if (autoplay_) {
            watched = &window;
            return watchAutoplay(session);
        }
        while (!stopRequested() && window.frame()) {
        }
        return Done;
    }

private:
    int watchAutoplay(GameSession& session) {
        auto& engine = session.engine();
        if (!engine.settings().hasKey("COINS")) engine.settings().setInt("COINS", 500);
        AutoplayOptions autoplay;
        if (room_ >= 0) autoplay.room = room_;
        auto say = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
        try {
            AutoplayOutcome outcome = playAutoplaySession(engine, autoplay, say, [](const MatchFigures& figures) {
                std::cerr << describeFigures(figures) << '\n';
            });
            return outcome.completed ? Done : Failure;
        } catch (const WatchEnded&) {
            return Done; // the person closed the window
        }
    }

    // Every line is one driver command; an error answer stops the play with a message.
    bool carryOutCommands(GameSession& session) {
        if (commands_.empty()) return true;
        std::ifstream in(commands_);
        Driver driver(session);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            nlohmann::json answer = driver.answer(line);
            if (answer.value("ok", false)) continue;
            std::cerr << "arena: the command " << line << " failed: " << answer.dump() << '\n';
            return false;
        }
        return true;
    }

    std::string screenshot_;
    int frames_ = 3;
    std::string commands_;
    bool autoplay_ = false;
    int room_ = -1;
};

} // namespace

std::unique_ptr<Subcommand> makePlayCommand() { return std::make_unique<PlayCommand>(); }

} // namespace app
