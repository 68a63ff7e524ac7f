#include "platform/character/AutoplayBrain.h"

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <glm/geometric.hpp>

#include <limits>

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

// The idle and hide rows never steer a fight, since update skips BotBrain's logic for them.
constexpr SkillFigures skills[] = {
    {AutoplaySkill::Novice, "novice", 6.0f, 0.6f, 1.0f, 0.0f, false},
    {AutoplaySkill::Median, "median", 2.5f, 0.25f, 0.8f, 0.25f, true},
    {AutoplaySkill::Expert, "expert", 1.2f, 0.12f, 0.7f, 0.3f, true},
    {AutoplaySkill::Idle, "idle", 6.0f, 0.6f, 0.0f, 0.0f, false},
    {AutoplaySkill::Hide, "hide", 6.0f, 0.6f, 0.0f, 0.0f, false},
};

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
constexpr float cornerReach = 0.35f; // world units
constexpr float bladeLetGo = 1.5f;   // a blade in hand is kept until the enemy is this many reaches away
constexpr float headShare = 0.9f;     // of a character's height, where its head is
constexpr double hideLookSeconds = 0.25;   // a hider looks this often whether an enemy sees it
constexpr double hideAgainSeconds = 1.0;   // and moves to other cover no sooner than this again
constexpr double secondShotSeconds = 0.3; // of a reload left over after two draws, for the second firearm to fire in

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
    suppresses = false;     // nor fires at cover, nor goes round a bot alone
    flanks = false;
}

void AutoplayBrain::update() {
    tallyCover();
    if (skill_ == AutoplaySkill::Hide) return hide();
    if (skill_ == AutoplaySkill::Idle) return;
    chooseWeapon();
    BotBrain::update();
}

// The damage taken since the last frame goes to cover or to the open by where the character stood
// then, this frame's time by where it stands now.
void AutoplayBrain::tallyCover() {
    auto* self = gameObject().getComponent<Character>();
    Health* health = self ? self->health() : nullptr;
    Arena* arena = self ? self->arena() : nullptr;
    float dt = engine().time().deltaTime;
    if (!health || !arena || dt <= 0.0f) return;
    tally_ = coverTally();
    damageTallied_ = health->damageTaken;
    if (!self->alive()) return;
    covered_ = arena->nextToCover(self->position(), self->radius + coverReach);
    (covered_ ? tally_.coverSeconds : tally_.openSeconds) += double(dt);
}

AutoplayBrain::CoverTally AutoplayBrain::coverTally() const {
    CoverTally tally = tally_;
    auto* self = gameObject().getComponent<Character>();
    Health* health = self ? self->health() : nullptr;
    if (health) (covered_ ? tally.coverDamage : tally.openDamage) += double(health->damageTaken) - damageTallied_;
    return tally;
}

// The blade when the enemy fought is in sight within its reach (let go again a little farther out), the
// other firearm while the first one reloads, else the first one.
void AutoplayBrain::chooseWeapon() {
    auto* self = gameObject().getComponent<Character>();
    Inventory* inventory = self ? self->inventory() : nullptr;
    if (!inventory || !self->alive() || engine().time().deltaTime <= 0.0f) return;
    double now = engine().time().time;
    int blade = -1, first = -1, second = -1;
    for (int slot : inventory->carriedSlots()) {
        Weapon* weapon = inventory->weaponIn(slot);
        if (weapon->blade()) blade = blade < 0 ? slot : blade;
        else if (first < 0) first = slot;
        else if (second < 0) second = slot;
    }
    Weapon* held = inventory->currentWeapon();
    if (Character* enemy = target(); enemy && enemy->alive() && seesTarget() && blade >= 0) {
        float reach = inventory->weaponIn(blade)->def().range + enemy->radius;
        if (held && held->blade()) reach *= bladeLetGo;
        if (glm::length(flat(enemy->position() - self->position())) <= reach) {
            inventory->switchTo(blade);
            return;
        }
    }
    if (first < 0) return;
    // The second firearm only for a reload long enough to draw it and fire it, and the first one
    // drawn again as its reload ends, so that it is ready the moment it is loaded.
    double reloadLeft = inventory->weaponIn(first)->reloadEndsAt() - now;
    double draw = double(inventory->drawSeconds);
    bool worthSecond = reloadLeft > 2.0 * draw + secondShotSeconds;
    if (held && !held->blade() && inventory->heldSlot == first && worthSecond && second >= 0 &&
        !inventory->weaponIn(second)->reloading(now))
        inventory->switchTo(second);
    else if (inventory->heldSlot != first && reloadLeft <= draw)
        inventory->switchTo(first);
    else if (held && held->blade() && second >= 0)
        inventory->switchTo(worthSecond ? second : first);
}

// Once an enemy is in the roll, the spot behind cover that the fewest enemies see; then runs the way
// there and stands. Seen there, it looks for such a spot again, at most so often.
void AutoplayBrain::hide() {
    auto* self = gameObject().getComponent<Character>();
    Arena* arena = self ? self->arena() : nullptr;
    if (!arena || !self->alive() || engine().time().deltaTime <= 0.0f) return;
    double now = engine().time().time;
    if (now >= nextHideAt_ && !arena->enemiesOf(self->side).empty()) {
        nextHideAt_ = now + hideLookSeconds;
        if (!hidePicked_ || seersOf(*self, *arena, self->position()) > 0) {
            nextHideAt_ = now + hideAgainSeconds;
            glm::vec3 spot = hidingSpot(*self, *arena);
            if (!arena->findPath(self->position(), spot, hidePath_)) hidePath_ = {self->position(), spot};
            hideCorner_ = 1;
            hidePicked_ = true;
        }
    }
    while (hideCorner_ < hidePath_.size() && glm::length(flat(hidePath_[hideCorner_] - self->position())) < cornerReach)
        ++hideCorner_;
    if (hideCorner_ >= hidePath_.size()) {
        if (self->moving()) self->stop();
        return;
    }
    glm::vec3 toward = flat(hidePath_[hideCorner_] - self->position());
    self->move(toward, true);
    self->turnTowards(toward);
}

// Of the spots behind each cover box from each enemy, and where it stands when that is next to cover,
// the one the fewest enemies see; the nearest of those.
glm::vec3 AutoplayBrain::hidingSpot(Character& self, Arena& arena) {
    glm::vec3 best = self.position();
    bool covered = arena.nextToCover(best, self.radius + coverReach);
    int bestSeers = covered ? seersOf(self, arena, best) : std::numeric_limits<int>::max();
    float bestDistance = 0.0f;
    std::vector<Character*> enemies = arena.enemiesOf(self.side); // a copy: seersOf asks for the roll again
    for (Character* enemy : enemies) {
        arena.coverSpotsFrom(enemy->position(), self.radius, spots_);
        for (glm::vec3 spot : spots_) {
            spot.y = self.position().y;
            float distance = glm::length(flat(spot - self.position()));
            if (distance >= bestDistance && bestSeers == 0) continue;
            int seers = seersOf(self, arena, spot);
            if (seers < bestSeers || (seers == bestSeers && distance < bestDistance)) {
                best = spot, bestSeers = seers, bestDistance = distance;
            }
        }
    }
    return best;
}

// The enemies that would see this character's body standing at `spot`.
int AutoplayBrain::seersOf(Character& self, Arena& arena, const glm::vec3& spot) {
    glm::vec3 body = spot + (self.aimPoint() - self.position());
    int seers = 0;
    for (Character* enemy : arena.enemiesOf(self.side)) seers += arena.lineOfSight(enemy->eyePosition(), body) ? 1 : 0;
    return seers;
}

glm::vec3 AutoplayBrain::aimPointOn(Character& enemy, const Weapon& weapon) const {
    if (!weapon.blade()) return BotBrain::aimPointOn(enemy, weapon);
    return enemy.position() + glm::vec3(0.0f, enemy.height * headShare, 0.0f);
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
    // Reached only by a value with no row in the table.
    return "?";
}

} // namespace engine::character
