// The brain of the player's character in headless runs: a bot with a steadier hand, at one of
// three skills, so that a run without a person still fights. A novice aims wide, fires late and
// stands in the open; an expert aims close, fires at once, strafes and uses cover. A fourth, idle,
// stands as a player who gives no input: it neither moves nor fires. A fifth, hide, runs to the
// cover nearest to it from the nearest enemy and stays there without firing; seen there, it moves
// behind cover from the nearest enemy that sees it. Those that fight switch
// weapons as a player does: the blade when the enemy is within its reach, the second firearm while
// the first one reloads.
#pragma once

#include "platform/character/BotBrain.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::character {

enum class AutoplaySkill { Novice, Median, Expert, Idle, Hide };

class AutoplayBrain : public BotBrain {
public:
    AutoplayBrain() { setSkill(AutoplaySkill::Median); }

    AutoplaySkill skill() const { return skill_; }
    // Aim error, reaction time and tactics of the skill.
    void setSkill(AutoplaySkill skill);

    void describe(Fields& fields) const override;

protected:
    void update() override;
    // A blade swings at the head, where a strike counts most; shots go to the middle of the body.
    glm::vec3 aimPointOn(Character& enemy, const Weapon& weapon) const override;

private:
    void hide();
    void chooseWeapon();

    AutoplaySkill skill_ = AutoplaySkill::Median;
    bool hidePicked_ = false;           // the cover spot is chosen once, for good
    std::vector<glm::vec3> hidePath_;   // the way there
    std::size_t hideCorner_ = 1;
    double nextHideAt_ = 0.0;
};

// "novice", "median", "expert", "idle", "hide"; empty for any other name.
std::optional<AutoplaySkill> autoplaySkillNamed(std::string_view name);
const char* autoplaySkillName(AutoplaySkill skill);

} // namespace engine::character
