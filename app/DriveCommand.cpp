// `arena drive`: the automation driver, JSON commands on standard input (see docs/driver.md).
#include "app/Driver.h"
#include "app/SessionCommand.h"

#include <iostream>

namespace app {

namespace {

class DriveCommand : public SessionCommand {
public:
    DriveCommand() : SessionCommand("drive", "the automation driver: JSON commands on standard input") {}

protected:
    int play(GameSession& session) override { return runDriver(session, std::cin, std::cout); }
};

} // namespace

std::unique_ptr<Subcommand> makeDriveCommand() { return std::make_unique<DriveCommand>(); }

} // namespace app
