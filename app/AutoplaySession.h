// A whole session played headless, as a person would play it: boot, menu, a look in the pistol
// shop, a room paid, a fight until the player's death (its brain is the autoplay brain), the
// summary with its bar and level-up pauses, home, and a purchase with the coins won. Every step
// goes through the scenes' buttons; a seed replays the session line for line.
#pragma once

#include "app/MatchRun.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
namespace scenes {
struct GameContent;
}

namespace app {

struct AutoplayOptions {
    // 0: one match, with a look in the pistol shop before and after. N: a campaign of N matches on
    // one profile, the next rifles bought between matches while the coins cover them and the fee
    // of the room played last (the chosen room when there is one), then the dearest room the coins
    // cover.
    int matches = 0;
    std::optional<int> room;        // the room to pay; the dearest one the coins cover when empty
    double matchLimitSeconds = 900; // game time after which the player gives up
    engine::character::AutoplaySkill skill = engine::character::AutoplaySkill::Median;
    // The session's content, whose fees and prices the choices weigh; the built-in copy when empty.
    std::shared_ptr<const scenes::GameContent> content;
};

struct AutoplayOutcome {
    bool completed = false; // every step of the session ran
    bool stopped = false;   // a stop signal (SIGINT, SIGTERM) ended it, which ends it as a quit does
    // Each match's figures go to the `figures` handler as the match ends and are not kept, so that
    // a campaign of any length holds the same state after its thousandth match as after its tenth.
    int matchesPlayed = 0;
};

// Plays the session; `say` receives the session's own narration ("autoplay: ..." lines), `figures`
// each match's figures when the match ends. A step that cannot be carried out (a button missing)
// is told through `say` and ends the session early; so does a stop signal, seen before each frame.
// In a campaign `campaign` receives one line per match ("campaign: match 3/50, room 2, ..."), after
// the match's figures.
AutoplayOutcome playAutoplaySession(engine::Engine& engine, const AutoplayOptions& options,
                                    const std::function<void(const std::string&)>& say,
                                    const std::function<void(const MatchFigures&)>& figures,
                                    const std::function<void(const std::string&, int done)>& campaign = {});

// "[#####...............]  5/20 matches": a campaign's progress, `width` marks wide.
std::string progressBar(int done, int total, int width = 30);

} // namespace app
