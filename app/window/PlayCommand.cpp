// `arena play`: the desktop window over the same engine, on the wall clock. With --screenshot it
// renders a number of frames off screen on the simulated clock and writes a PNG (and, beside it,
// a JSON list of what was drawn where), so that a test can look at the picture.
#include "app/Driver.h"
#include "app/ExitCode.h"
#include "app/SessionCommand.h"
#include "app/StopSignals.h"
#include "app/window/GameWindow.h"
#include "app/window/WallClock.h"

#include <fstream>
#include <iostream>

namespace app {

namespace {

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
    }

    int play(GameSession& session) override {
        WindowOptions options;
        options.offscreen = !screenshot_.empty();
        options.width = session.engine().screen().width;
        options.height = session.engine().screen().height;
        if (!options.offscreen) session.engine().setClock(std::make_unique<WallClock>());
        GameWindow window(session.engine(), options);
        if (!carryOutCommands(session)) return Failure;
        if (options.offscreen) { // only the last frame is drawn: the picture shows nothing of the others
            for (int frame = 0; frame < frames_ && !stopRequested(); ++frame) window.frame(frame + 1 == frames_);
            return window.writeScreenshot(screenshot_) ? Done : Failure;
        }
        while (!stopRequested() && window.frame()) {
        }
        return Done;
    }

private:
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
};

} // namespace

std::unique_ptr<Subcommand> makePlayCommand() { return std::make_unique<PlayCommand>(); }

} // namespace app
