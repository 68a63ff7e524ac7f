// arena: runs the game headless ("run") or under the automation driver ("drive").
#include "app/Driver.h"
#include "app/GameSession.h"
#include "platform/settings/SettingsFileBusy.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <iostream>

namespace {

std::atomic<bool> stopRequested = false;

// Ctrl-C or a polite kill ends the game as a quit does, so the last writes are committed. No
// SA_RESTART: a driver waiting for its next line stops waiting.
void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { stopRequested = true; };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

struct CommandLine {
    app::SessionOptions session;
    double seconds = 10.0;
    std::string platform = "desktop";
    std::string reachability = "lan";
};

void addSessionOptions(CLI::App& command, CommandLine& line) {
    command.add_option("--profile", line.session.profile,
                       "profile file (default: the user's data directory; \":memory:\" for none)");
    command.add_option("--seed", line.session.seed, "seed of the game's random generator");
    command.add_option("--platform", line.platform, "desktop or android (an emulated device)")
        ->check(CLI::IsMember({"desktop", "android"}));
    command.add_option("--reachability", line.reachability, "internet reachability: none, carrier or lan")
        ->check(CLI::IsMember({"none", "carrier", "lan"}));
}

int runHeadless(app::GameSession& session, double seconds) {
    auto& engine = session.engine();
    engine.log().setSink([](const std::string& entry) { std::cout << entry << '\n'; });
    double until = engine.time().unscaledTime + seconds - 1e-9; // sums of frame times drift in the last bits
    while (!stopRequested && engine.time().unscaledTime < until) engine.step();
    engine.quit();
    std::cout << std::flush;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"arena: the arena shooter's game logic, headless"};
    cli.require_subcommand(1);
    CommandLine line;
    CLI::App* run = cli.add_subcommand("run", "run the game from its boot scene on the simulated clock");
    addSessionOptions(*run, line);
    run->add_option("--seconds", line.seconds, "seconds of game time to run")->check(CLI::Range(0.0, 86400.0));
    CLI::App* drive = cli.add_subcommand("drive", "the automation driver: JSON commands on standard input");
    addSessionOptions(*drive, line);
    CLI11_PARSE(cli, argc, argv);

    line.session.platform = *engine::parsePlatform(line.platform);
    line.session.reachability = *engine::parseReachability(line.reachability);
    stopOnSignals();
    try {
        app::GameSession session(line.session, std::cerr);
        if (run->parsed()) return runHeadless(session, line.seconds);
        return app::runDriver(session, std::cin, std::cout);
    } catch (const engine::SettingsFileBusy& busy) {
        std::cerr << "arena: " << busy.what() << '\n';
        return 3;
    } catch (const std::exception& failure) {
        std::cerr << "arena: " << failure.what() << '\n';
        return 1;
    }
}
