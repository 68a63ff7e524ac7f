// A whole session played headless, as a person would play it: boot, menu, a look in the pistol
// shop, a room paid, a fight until the player's death (its brain is the autoplay brain), the
// summary with its bar and level-up pauses, home, and a purchase with the coins won. Every step
// goes through the scenes' buttons; a seed replays the session line for line.
#pragma once

#include "app/MatchRun.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct AutoplayOptions {
    std::optional<int> room;        // the room to pay; the dearest one the coins cover when empty
    double matchLimitSeconds = 900; // game time after which the player gives up
    engine::character::AutoplaySkill skill = engine::character::AutoplaySkill::Median;
};

struct AutoplayOutcome {
    bool completed = false; // every step of the session ran
    std::vector<MatchFigures> matches;
};

// Plays the session; `say` receives the session's own narration ("autoplay: ..." lines), `figures`
// each match's figures when the match ends. A step that cannot be carried out (a button missing)
// is told through `say` and ends the session early.
AutoplayOutcome playAutoplaySession(engine::Engine& engine, const AutoplayOptions& options,
                                    const std::function<void(const std::string&)>& say,
                                    const std::function<void(const MatchFigures&)>& figures);

} // namespace app
