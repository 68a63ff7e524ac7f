// A match of one room played with the autoplay brain, as `arena run` and `arena drive` play it with
// --autoplay and --room: once the menu has started, the room is paid and entered through its button;
// in the play scene the player's character is played by its autoplay brain, and the summary's
// level-up pauses are resumed as a player would. What happens is told line by line: the room paid,
// each kill's reward, the summary and the match's figures.
#pragma once

#include "app/MatchRun.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class AutoplayMatch {
public:
    // Without a room only the autoplay brain is switched on, in whatever match is played.
    AutoplayMatch(std::optional<int> room, engine::character::AutoplaySkill skill,
                  std::function<void(const std::string&)> say);

    // Looks at the game after each frame and takes the next step when its moment has come.
    void afterFrame(engine::Engine& engine);
    bool failed() const { return failed_; } // the room could not be entered
    bool over() const { return over_; }     // the match ended and its summary was told
    const std::optional<MatchFigures>& figures() const { return figures_; }

private:
    void enter(engine::Engine& engine);
    void follow(engine::Engine& engine);
    void tellKills(engine::Engine& engine);
    void watchSummary(engine::Engine& engine);

    std::optional<int> room_;
    engine::character::AutoplaySkill skill_;
    std::function<void(const std::string&)> say_;
    bool entered_ = false;
    bool failed_ = false;
    bool over_ = false;
    bool playing_ = false;
    double startTime_ = 0.0;
    int killsTold_ = 0;
    int xpGainSeen_ = 0;
    int quietFrames_ = 0;
    std::optional<MatchFigures> figures_;
};

} // namespace app
