// `arena play`: the desktop window over the same engine, on the wall clock. With --screenshot it
// renders a number of frames off screen on the simulated clock and writes a PNG (and, beside it,
// a JSON list of what was drawn where), so that a test can look at the picture. With --autoplay a
// person watches the autoplayed session of `arena autoplay` (a room paid, a match fought by the
// player's autoplay brain, the summary, home); with --screenshot too, the brain plays the matches
// the commands enter.
#include "app/AutoplaySession.h"
#include "app/CommandsFile.h"
#include "app/Driver.h"
#include "app/ExitCode.h"
#include "app/MatchRun.h"
#include "app/OptionChecks.h"
#include "app/RoomEntry.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"
#include "app/window/GameWindow.h"
#include "app/window/ScreenshotFiles.h"
#include "app/window/WallClock.h"
#include "platform/core/PrintableText.h"

#include <cstring>
#include <iostream>
#include <limits>
#include <optional>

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
            ->transform(wholeNumberFrom(1, 1'000'000));
        command
            .add_option("--commands", commands_,
                        "a regular file of driver commands (JSON lines) to carry out before the window's frames")
            ->check(CLI::ExistingFile);
        command
            .add_option("--render-scale", renderScale_,
                        "the share of the screen's resolution (each way) the 3D world is drawn at, 0.25 to 1; "
                        "the screens are drawn at full resolution (default: chosen from the frame times on screen, "
                        "1 for a screenshot)")
            ->check(numberFrom(0.25, 1.0));
        command.add_flag("--autoplay", autoplay_,
                         "watch the autoplayed session: a room paid, a match fought by the autoplay brain, home");
        command
            .add_option("--room", room_,
                        "with --autoplay, the room to pay (default: the cheapest with a fee that the coins cover)")
            ->transform(wholeNumberFrom(0, std::numeric_limits<int>::max()))
            ->needs("--autoplay")
            ->excludes("--screenshot"); // a screenshot's frames enter no room
    }

    // A commands file or a screenshot name that cannot be used ends the play before the window opens.
    int play(GameSession& session) override {
        if (room_ >= 0 && !roomInContent(*session.content(), room_, std::cerr)) return Failure;
        std::optional<CommandsFile> commands;
        if (!commands_.empty() && !commands.emplace(commands_).opened()) {
            std::cerr << "arena: " << commands->problem() << '\n';
            return Failure;
        }
        WindowOptions options;
        options.offscreen = !screenshot_.empty();
        if (renderScale_ > 0.0f) options.renderScale = renderScale_;
        if (options.offscreen && !screenshotNamesFree(screenshot_, std::cerr)) return Failure;
        options.width = session.engine().screen().width;
        options.height = session.engine().screen().height;
        GameWindow* watched = nullptr;
        if (!options.offscreen && autoplay_) session.engine().setClock(std::make_unique<WatchingClock>(watched));
        else if (!options.offscreen) session.engine().setClock(std::make_unique<WallClock>());
        GameWindow window(session.engine(), options);
        if (commands && !carryOutCommands(session, commands->descriptor())) return commandsFailed(options);
        if (options.offscreen) return takeScreenshot(session, window);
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
        autoplay.content = session.content();
        auto say = [](const std::string& line) { std::cout << line << '\n' << std::flush; };
        try {
            AutoplayOutcome outcome = playAutoplaySession(engine, autoplay, say, [](const MatchFigures& figures) {
                std::cerr << describeFigures(figures) << '\n';
            });
            return outcome.completed || outcome.stopped ? Done : Failure;
        } catch (const WatchEnded&) {
            return Done; // the person closed the window
        }
    }

    // Only the last frame is drawn: the picture shows nothing of the others. A run stopped before
    // it writes nothing, as the picture would not be the one asked for.
    int takeScreenshot(GameSession& session, GameWindow& window) {
        int frame = 0;
        for (; frame < frames_ && !stopRequested(); ++frame) {
            window.frame(frame + 1 == frames_);
            afterFrame(session);
        }
        if (frame < frames_) {
            std::cerr << "arena: stopped after " << frame << " of " << frames_ << " frames; no screenshot was written\n";
            return Failure;
        }
        return window.writeScreenshot(screenshot_) ? Done : Failure;
    }

    // With --autoplay the player's character of any match is played by its brain.
    void afterFrame(GameSession& session) {
        if (autoplay_) switchOnAutoplay(session.engine());
    }

    // Every line is one driver command, read through the driver's own channel and limits; an error
    // answer, a refused line, a read that fails or a stop ends the play with a message.
    bool carryOutCommands(GameSession& session, int fd) {
        LineChannel channel(fd, -1);
        Driver driver(session, [&] { afterFrame(session); });
        for (long number = 1;; ++number) {
            std::optional<LineChannel::Line> line = channel.readLine();
            if (!line) return commandsEnded(channel);
            if (line->tooLong) {
                nlohmann::json refused = {{"ok", false},
                                          {"error", "the line is longer than " + std::to_string(channel.maxLineBytes()) +
                                                        " bytes"}};
                std::cerr << "arena: line " << number << " of the commands file was refused: " << refused.dump() << '\n';
                return false;
            }
            if (line->text.find_first_not_of(" \t\r") == std::string::npos) continue;
            nlohmann::json answer = driver.answer(line->text);
            if (answer.value("ok", false)) continue;
            std::cerr << "arena: the command " << engine::printable(line->text) << " failed: " << answer.dump() << '\n';
            return false;
        }
    }

    // True only at the file's end.
    bool commandsEnded(const LineChannel& channel) {
        if (channel.readError() != 0)
            std::cerr << "arena: the commands file could not be read: " << std::strerror(channel.readError()) << '\n';
        return channel.readError() == 0 && !stopRequested();
    }

    // A stop ends the window as a quit does, but leaves a screenshot run without its picture.
    int commandsFailed(const WindowOptions& options) {
        if (!stopRequested()) return Failure;
        if (!options.offscreen) return Done;
        std::cerr << "arena: stopped while carrying out the commands; no screenshot was written\n";
        return Failure;
    }

    std::string screenshot_;
    int frames_ = 3;
    float renderScale_ = 0.0f; // none given
    std::string commands_;
    bool autoplay_ = false;
    int room_ = -1;
};

} // namespace

std::unique_ptr<Subcommand> makePlayCommand() { return std::make_unique<PlayCommand>(); }

} // namespace app
