// arena: the game headless ("run"), under the automation driver ("drive"), and whatever other
// subcommands Subcommands.cpp lists. Exit codes are those of app/ExitCode.h.
#include "app/ExitCode.h"
#include "app/StandardStreams.h"
#include "app/StopSignals.h"
#include "app/Subcommand.h"
#include "platform/core/PrintableText.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    app::keepStandardStreamsOpen(); // before the stop signals' pipe can take a closed one's number
    app::installStopSignals(); // then: a stop in the first moments ends the game as a quit does
    CLI::App cli{"arena: the arena shooter's game logic"};
    cli.set_version_flag("--version", "arena " ARENA_VERSION);
    cli.require_subcommand(1);
    // A refused value is quoted in the message: its control characters are written as escapes.
    cli.failure_message([](const CLI::App*, const CLI::Error& refused) {
        return engine::printable(refused.what()) + "\nRun with --help for more information.\n";
    });
    auto subcommands = app::allSubcommands();
    std::vector<CLI::App*> parsers;
    for (auto& subcommand : subcommands) {
        parsers.push_back(cli.add_subcommand(subcommand->name(), subcommand->description()));
        subcommand->addOptions(*parsers.back());
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& refused) {
        return cli.exit(refused) == 0 ? app::Done : app::UsageError; // help and version end well
    }
    for (std::size_t i = 0; i < subcommands.size(); ++i)
        if (parsers[i]->parsed()) return subcommands[i]->run();
    return app::UsageError;
}
