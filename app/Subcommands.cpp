// The list of the arena executable's subcommands.
#include "app/Subcommand.h"

namespace app {

std::vector<std::unique_ptr<Subcommand>> allSubcommands() {
    std::vector<std::unique_ptr<Subcommand>> all;
    all.push_back(makeRunCommand());
    all.push_back(makeDriveCommand());
    all.push_back(makeAutoplayCommand());
    all.push_back(makePlayCommand());
    return all;
}

} // namespace app
