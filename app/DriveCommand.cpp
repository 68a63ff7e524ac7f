// `arena drive`: the automation driver, JSON commands on standard input (see docs/driver.md).
#include "app/AutoplayMatch.h"
#include "app/Driver.h"
#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "app/RoomEntry.h"
#include "app/SessionCommand.h"

#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <unistd.h>

namespace app {

namespace {

// Runs the driver over the process's own standard input and output and turns the way the loop
// ended into an exit code. A command answered with an error does not change that code; input that
// could not be read does, and so does an autoplay that failed.
class DriveCommand : public SessionCommand {
public:
    DriveCommand() : SessionCommand("drive", "the automation driver: JSON commands on standard input") {}

protected:
    void addOwnOptions(CLI::App& command) override {
        command.add_flag("--autoplay", autoplay_, "the player's character in a match is played by its autoplay brain");
        addSkillOption(command, skill_)->needs("--autoplay");
        command
            .add_option("--room", room_,
                        "with --autoplay: pay and enter this room through its button once the menu has started "
                        "(what happens is told on standard error)")
            ->transform(wholeNumberFrom(0, std::numeric_limits<int>::max()))
            ->needs("--autoplay");
    }

    int play(GameSession& session) override {
        LineChannel channel(STDIN_FILENO, STDOUT_FILENO);
        if (!autoplay_) {
            runDriver(session, channel);
            return inputRead(channel) ? Done : Failure;
        }
        // Checked before the first command is read, so a room the content lacks ends the run
        // without any answer line.
        if (room_ && !roomInContent(*session.content(), *room_, std::cerr)) return Failure;
        AutoplayMatch autoplay(room_, skill_, [](const std::string& line) { std::cerr << "arena: " << line << '\n'; });
        // The hook runs after each frame the driver steps, so the autoplay moves on only while
        // commands advance frames. Its narration goes to standard error, which keeps standard
        // output to answer lines.
        runDriver(session, channel, [&] { autoplay.afterFrame(session.engine()); });
        if (!inputRead(channel)) return Failure;
        return autoplay.failed() ? Failure : Done; // the room asked for was not entered
    }

private:
    // Standard input that cannot be read (a folder, a failing device) is no end of the commands.
    static bool inputRead(const LineChannel& channel) {
        // The loop ends the same way at the end of the input and at a read error; the channel's
        // stored error number tells them apart.
        if (channel.readError() == 0) return true;
        std::cerr << "arena: standard input could not be read: " << std::strerror(channel.readError()) << '\n';
        return false;
    }

    bool autoplay_ = false;
    engine::character::AutoplaySkill skill_ = engine::character::AutoplaySkill::Median;
    std::optional<int> room_;
};

} // namespace

std::unique_ptr<Subcommand> makeDriveCommand() { return std::make_unique<DriveCommand>(); }

} // namespace app
