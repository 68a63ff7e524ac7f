// The arena executable's exit codes, as the README lists them.
#pragma once

namespace app {

enum ExitCode : int {
    Done = 0,        // the command ran to its end and everything written was saved
    Failure = 1,     // a failure, told on standard error; settings that could not be saved count as one
    UsageError = 2,  // the command line was refused
    ProfileBusy = 3, // another running game holds the profile
};

} // namespace app
