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
        command.add_option("--size", size_, "window size in pixels, e.g. 1280x720")->check(sizeCheck());
    }

    int play(GameSession& session) override {
        WindowOptions options;
        options.offscreen = !screenshot_.empty();
        if (!parseSize(size_, options.width, options.height)) return UsageError;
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
    static bool parseSize(const std::string& text, int& width, int& height) {
        return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 320 && height >= 240 &&
               width <= 8192 && height <= 8192;
    }
    static CLI::Validator sizeCheck() {
        return CLI::Validator(
            [](std::string& text) {
                int width = 0;
                int height = 0;
                return parseSize(text, width, height) ? std::string()
                                                      : "the size must read WIDTHxHEIGHT, from 320x240 to 8192x8192";
            },
            "WIDTHxHEIGHT");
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
    std::string size_ = "1280x720";
};

} // namespace

std::unique_ptr<Subcommand> makePlayCommand() { return std::make_unique<PlayCommand>(); }

} // namespace app
