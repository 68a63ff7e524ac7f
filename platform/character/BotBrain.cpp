#include "platform/character/BotBrain.h"

#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::character {

namespace {
glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
constexpr int sightChecksPerLook = 3;  // nearest enemies tested for a line of sight each look
constexpr float waypointReach = 0.35f; // world units
constexpr float goalMovedFar = 2.0f;   // a path is found again once its goal moved this far
constexpr double pathSeconds = 1.0;    // and no sooner than this after the last one
constexpr float facingForShot = 0.85f; // cosine of the largest angle a shot leaves the facing by
} // namespace

void BotBrain::start() {
    self_ = gameObject().getComponent<Character>();
    // Looks are spread over time so that bots made in the same frame do not think in step.
    nextThinkAt_ = engine().time().time + double(engine().random().range(0.0f, thinkSeconds));
}

void BotBrain::update() {
    Character* self = self_.get();
    // Nothing acts while the game's time stands still (a paused match), not even a first shot.
    if (!self || !self->alive() || engine().time().deltaTime <= 0.0f) return;
    double now = engine().time().time;
    if (now + 1e-6 >= nextThinkAt_) {
        nextThinkAt_ = now + thinkSeconds;
        think(*self, now);
    }
    Character* enemy = target_.get();
    if (state_ != State::Engage) followPath(*self);
    if (enemy && enemy->alive() && seesTarget_) fight(*self, *enemy, now);
}

// One look around: choose the enemy, then decide between cover, standing to fire and closing in.
void BotBrain::think(Character& self, double now) {
    bool visible = false;
    Character* enemy = pickTarget(self, visible);
    if (enemy != target_.get()) seenSince_ = -1.0;
    target_ = enemy;
    seesTarget_ = visible;
    if (!visible) seenSince_ = -1.0;
    else if (seenSince_ < 0.0) seenSince_ = now;
    if (!enemy) {
        state_ = State::Seek;
        path_.clear();
        self.stop();
        return;
    }
    Health* health = self.health();
    if (!tookCover_ && health && health->fraction() < coverHealthFraction) {
        tookCover_ = true;
        state_ = State::Cover;
        coverUntil_ = now + coverSeconds;
        glm::vec3 spot = self.arena() ? self.arena()->coverPointFrom(enemy->position(), self.position(), self.radius)
                                      : self.position();
        pathAt_ = -1.0; // a fresh path at once
        headFor(self, spot, now);
        return;
    }
    if (state_ == State::Cover && now < coverUntil_) return;
    float distance = glm::length(flat(enemy->position() - self.position()));
    if (visible && distance <= firingRange) {
        state_ = State::Engage;
        path_.clear();
        self.stop();
        return;
    }
    state_ = State::Seek;
    headFor(self, enemy->position(), now);
}

// The nearest living enemy in sight; when none of the nearest few is in sight, the nearest one.
Character* BotBrain::pickTarget(Character& self, bool& visible) {
    visible = false;
    Arena* arena = self.arena();
    if (!arena) return nullptr;
    std::vector<std::pair<float, Character*>> enemies;
    for (auto& each : arena->characters()) {
        Character* other = each.get();
        if (!other || other == &self || other->side == self.side || !other->alive()) continue;
        enemies.emplace_back(glm::length(other->position() - self.position()), other);
    }
    if (enemies.empty()) return nullptr;
    std::stable_sort(enemies.begin(), enemies.end(), [](auto& a, auto& b) { return a.first < b.first; });
    int checks = 0;
    for (auto& [distance, other] : enemies) {
        if (distance > viewRange || checks++ >= sightChecksPerLook) break;
        if (arena->lineOfSight(self.eyePosition(), other->aimPoint())) {
            visible = true;
            return other;
        }
    }
    return enemies.front().second;
}

void BotBrain::headFor(Character& self, const glm::vec3& goal, double now) {
    bool onTheWay = pathIndex_ < path_.size();
    if (onTheWay && glm::length(flat(goal - pathGoal_)) < goalMovedFar) return;
    if (onTheWay && now - pathAt_ < pathSeconds) return;
    pathGoal_ = goal;
    pathAt_ = now;
    Arena* arena = self.arena();
    if (!arena || !arena->findPath(self.position(), goal, path_)) path_ = {self.position(), goal};
    pathIndex_ = 1; // the first corner is where the bot stands
}

void BotBrain::followPath(Character& self) {
    while (pathIndex_ < path_.size() && glm::length(flat(path_[pathIndex_] - self.position())) < waypointReach)
        ++pathIndex_;
    if (pathIndex_ >= path_.size()) {
        if (self.moving()) self.stop();
        return;
    }
    glm::vec3 toward = flat(path_[pathIndex_] - self.position());
    self.move(toward, runs);
    if (!seesTarget_) self.turnTowards(toward);
}

// Faces the enemy and fires once the reaction time has passed, with the brain's aim error.
void BotBrain::fight(Character& self, Character& enemy, double now) {
    glm::vec3 toward = flat(enemy.aimPoint() - self.position());
    self.turnTowards(toward);
    if (seenSince_ < 0.0 || now - seenSince_ + 1e-6 < reactionSeconds) return;
    Inventory* inventory = self.inventory();
    Weapon* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (!weapon || !weapon->ready(now)) return;
    float distance = glm::length(toward);
    if (distance > weapon->range || distance < 1e-4f) return;
    if (glm::dot(self.forward(), toward / distance) < facingForShot) return;
    weapon->fire(self, enemy.aimPoint(), aimErrorDegrees);
}

void BotBrain::describe(Fields& fields) const {
    const char* states[] = {"seek", "engage", "cover"};
    fields.add("state", states[int(state_)])
        .add("target", target_)
        .add("seesTarget", seesTarget_)
        .add("aimErrorDegrees", aimErrorDegrees)
        .add("reactionSeconds", reactionSeconds)
        .add("viewRange", viewRange)
        .add("firingRange", firingRange)
        .add("coverHealthFraction", coverHealthFraction);
}

} // namespace engine::character
