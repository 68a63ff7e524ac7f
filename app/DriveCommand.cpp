// `arena drive`: the automation driver, JSON commands on standard input (see docs/driver.md).
#include "app/Driver.h"
#include "app/SessionCommand.h"

#include <unistd.h>

namespace app {

namespace {

class DriveCommand : public SessionCommand {
public:
    DriveCommand() : SessionCommand("drive", "the automation driver: JSON commands on standard input") {}

protected:
    int play(GameSession& session) override {
        LineChannel channel(STDIN_FILENO, STDOUT_FILENO);
        runDriver(session, channel);
        return 0;
    }
};

} // namespace

std::unique_ptr<Subcommand> makeDriveCommand() { return std::make_unique<DriveCommand>(); }

} // namespace app
