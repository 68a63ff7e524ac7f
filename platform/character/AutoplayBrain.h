// The brain of the player's character in headless runs: a bot with a steadier hand, at one of
// three skills, so that a run without a person still fights. A novice aims wide, fires late and
// stands in the open; an expert aims close, fires at once, strafes and uses cover. A fourth, idle,
// stands as a player who gives no input: it neither moves nor fires. A fifth, hide, runs to the
// spot behind cover that the fewest enemies see, the nearest such, and stays there without firing;
// seen there, it looks for such a spot again. Those that fight switch
// weapons as a player does: the blade when the enemy is within its reach, the second firearm while
// the first one reloads.
#pragma once

#include "platform/character/BotBrain.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::character {

class Arena;

enum class AutoplaySkill { Novice, Median, Expert, Idle, Hide };

class AutoplayBrain : public BotBrain {
public:
    AutoplayBrain() { setSkill(AutoplaySkill::Median); }

    AutoplaySkill skill() const { return skill_; }
    // Aim error, reaction time and tactics of the skill.
    void setSkill(AutoplaySkill skill);

    // The seconds it lived next to cover (a cover box within coverReach of its body) and in the open,
    // and the damage it took in each (a hit since its last frame counts where it stood then).
    static constexpr float coverReach = 1.0f;
    struct CoverTally {
        double coverSeconds = 0.0, coverDamage = 0.0;
        double openSeconds = 0.0, openDamage = 0.0;
    };
    CoverTally coverTally() const;

    void describe(Fields& fields) const override;

protected:
    void update() override;
    // A blade swings at the head, where a strike counts most; shots go to the middle of the body.
    glm::vec3 aimPointOn(Character& enemy, const Weapon& weapon) const override;

private:
    void hide();
    glm::vec3 hidingSpot(Character& self, Arena& arena);
    int seersOf(Character& self, Arena& arena, const glm::vec3& spot);
    void chooseWeapon();
    void tallyCover();

    AutoplaySkill skill_ = AutoplaySkill::Median;
    bool hidePicked_ = false;           // a cover spot was chosen
    std::vector<glm::vec3> hidePath_;   // the way there
    std::size_t hideCorner_ = 1;
    double nextHideAt_ = 0.0;
    std::vector<glm::vec3> spots_;
    CoverTally tally_;
    double damageTallied_ = 0.0;
    bool covered_ = false; // where it stood in its last frame
};

// "novice", "median", "expert", "idle", "hide"; empty for any other name.
std::optional<AutoplaySkill> autoplaySkillNamed(std::string_view name);
const char* autoplaySkillName(AutoplaySkill skill);

} // namespace engine::character
