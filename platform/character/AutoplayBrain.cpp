#include "platform/character/AutoplayBrain.h"

#include "platform/core/Fields.h"

namespace engine::character {

namespace {

struct SkillFigures {
    AutoplaySkill skill;
    const char* name;
    float aimErrorDegrees;
    float reactionSeconds;
    float aggression;
    float coverHealthFraction;
    bool strafes;
};

constexpr SkillFigures skills[] = {
    {AutoplaySkill::Novice, "novice", 6.0f, 0.6f, 1.0f, 0.0f, false},
    {AutoplaySkill::Median, "median", 2.5f, 0.25f, 0.8f, 0.25f, true},
    {AutoplaySkill::Expert, "expert", 1.2f, 0.12f, 0.7f, 0.3f, true},
    {AutoplaySkill::Idle, "idle", 6.0f, 0.6f, 0.0f, 0.0f, false},
};

} // namespace

void AutoplayBrain::setSkill(AutoplaySkill skill) {
    skill_ = skill;
    for (const SkillFigures& figures : skills) {
        if (figures.skill != skill) continue;
        aimErrorDegrees = figures.aimErrorDegrees;
        reactionSeconds = figures.reactionSeconds;
        aggression = figures.aggression;
        coverHealthFraction = figures.coverHealthFraction;
        strafes = figures.strafes;
    }
    firingRange = 22.0f;
    coverSeconds = 1.5f;
    peekSeconds = 2.0f;
    turnRestSeconds = 0.0f; // the player takes turns with nobody: no bots fire at bots
}

void AutoplayBrain::update() {
    if (skill_ != AutoplaySkill::Idle) BotBrain::update();
}

void AutoplayBrain::describe(Fields& fields) const {
    BotBrain::describe(fields);
    fields.add("skill", autoplaySkillName(skill_));
}

std::optional<AutoplaySkill> autoplaySkillNamed(std::string_view name) {
    for (const SkillFigures& figures : skills)
        if (name == figures.name) return figures.skill;
    return std::nullopt;
}

const char* autoplaySkillName(AutoplaySkill skill) {
    for (const SkillFigures& figures : skills)
        if (figures.skill == skill) return figures.name;
    return "?";
}

} // namespace engine::character
