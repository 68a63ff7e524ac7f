/*
 * Binds the shared command-line options to members, then turns them into session options, opens
 * the session and hands it to the derived command's play(). Parsing has to come between
 * addOptions() and run(), as run() relies on the checks attached to the options. Whatever play()
 * answers, the session is quit before the code is returned, and exceptions from opening, playing
 * or quitting become messages on standard error and an exit code.
 */
#include "app/SessionCommand.h"

#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "platform/core/Culture.h"
#include "platform/settings/SettingsFileBusy.h"
#include "scenes/content/GameContent.h"

#include <cstdlib>
#include <limits>
#include <iostream>

namespace app {

// The parser writes into these members by reference, so the command must stay alive and in place
// until parsing is done.
void SessionCommand::addOptions(CLI::App& command) {
    command
        .add_option("--profile", session_.profile,
                    "profile file (default: the user's data directory; \":memory:\" for none)")
        ->check(notEmpty("the profile path"));
    command.add_option("--seed", session_.seed, "seed of the game's random generator")
        ->transform(wholeNumberFrom(0, std::numeric_limits<std::uint64_t>::max()));
    // run() dereferences the parsed platform without a test, so a name added to this list must
    // also be known to parsePlatform(); the same holds for --reachability and its parser.
    command.add_option("--platform", platform_, "desktop or android (an emulated device)")
        ->check(CLI::IsMember({"desktop", "android"}));
    command.add_option("--reachability", reachability_, "internet reachability: none, carrier or lan")
        ->check(CLI::IsMember({"none", "carrier", "lan"}));
    command
        .add_option("--content", content_,
                    "folder with an edited items.toml, rooms.toml or strings.toml to play with (any of them; the "
                    "built-in copy stands in for each the folder does not hold)")
        ->check(CLI::ExistingDirectory);
    command.add_option("--size", size_, "the screen's size in pixels, WIDTHxHEIGHT (default 1920x1080)")
        ->check(screenSize());
    command
        .add_option("--pixel-ratio", pixelRatio_,
                    "the screen's pixels a point (a CSS pixel: the page's device pixel ratio), 1 to 8 (default 1); "
                    "the screens keep their controls and texts a finger's and an eye's size on a dense screen")
        ->check(numberFrom(1.0, 8.0));
    command.add_option("--culture", culture_, "number culture, e.g. de-DE, en-US, fr-FR (default: LC_ALL, LC_NUMERIC, LANG)")
        ->check(cultureName());
    addOwnOptions(command);
}

int SessionCommand::run() {
    session_.platform = *engine::parsePlatform(platform_);
    session_.reachability = *engine::parseReachability(reachability_);
    if (!content_.empty()) session_.content = content_;
    if (!parseScreenSize(size_, session_.screen.width, session_.screen.height)) return UsageError;
    session_.screen = session_.screen.withPixelRatio(pixelRatio_);
    // Only a culture given as an option overrides the environment.
    session_.culture = culture_ ? *engine::parseCultureName(*culture_) : engine::cultureFromEnvironment(std::getenv);
    try {
        GameSession session(session_, std::cerr);
        int code = play(session);
        engine::QuitOutcome outcome = session.quit();
        // A failed save outranks play()'s answer: even Done becomes Failure.
        if (!outcome.saved) {
            std::cerr << "arena: " << outcome.message << '\n';
            return Failure;
        }
        return code;
    } catch (const scenes::ContentError& refused) {
        std::cerr << "arena: the content is refused:\n" << refused.what() << '\n';
        return Failure;
    } catch (const engine::SettingsFileBusy& busy) {
        // Handlers are tried in order, so this one stands before the general one to keep its own
        // exit code.
        std::cerr << "arena: " << busy.what() << '\n';
        return ProfileBusy;
    } catch (const std::exception& failure) {
        std::cerr << "arena: " << failure.what() << '\n';
        return Failure;
    }
}

} // namespace app
