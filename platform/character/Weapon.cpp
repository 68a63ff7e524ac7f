/*
 * Turns one pull of the trigger into a timed ray cast or blade swing. fire() turns away a dead
 * shooter or a weapon still waiting, then hands a blade to swing() or scatters the aim line,
 * spends a round and casts the ray through the shooter's arena. Both paths set the next shot time,
 * then count the shot and pass a struck part to deliverHit. The interval, the reload and
 * holdFireUntil() share nextShotAt_; the two reload times tell a reload from the other waits.
 */
#include "platform/character/Weapon.h"

#include "platform/audio/AudioSystem.h"
#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/WorldTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::character {

namespace {
// The aim line turned by a random yaw and pitch of at most `cone` degrees each.
glm::vec3 scatter(glm::vec3 direction, float cone, Random& random) {
    // Without a cone nothing is drawn from the generator, so such a shot leaves the sequence of
    // later random numbers as it was.
    if (cone <= 0.0f) return direction;
    float yaw = random.range(-cone, cone);
    float pitch = random.range(-cone, cone);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 side = glm::cross(direction, up);
    // A line straight up or down makes the cross product zero, which cannot be normalized, so a
    // fixed level axis stands in.
    if (glm::length(side) < 1e-4f) side = {1.0f, 0.0f, 0.0f};
    side = glm::normalize(side);
    direction = glm::angleAxis(glm::radians(yaw), up) * direction;
    direction = glm::angleAxis(glm::radians(pitch), side) * direction;
    return glm::normalize(direction);
}
} // namespace

namespace {
const std::shared_ptr<const WeaponDef>& plainDef() {
    static const std::shared_ptr<const WeaponDef> plain = std::make_shared<const WeaponDef>();
    return plain;
}
} // namespace

Weapon::Weapon() : def_(plainDef()) {}

void Weapon::setDef(std::shared_ptr<const WeaponDef> def) { def_ = def ? std::move(def) : plainDef(); }

// The microsecond absorbs rounding in summed frame times, which could put a shot off by a frame.
// reloading() uses the same margin, so both answers switch together when a reload ends.
bool Weapon::ready(double now) const { return now + 1e-6 >= nextShotAt_; }

float Weapon::reloadProgress(double now) const {
    // A reload from 10.0 to 11.5 seen at 10.6 gives 0.6 / 1.5 = 0.4. The second test keeps a span
    // of zero out of the division.
    if (!reloading(now) || reloadEndsAt_ <= reloadStartedAt_) return 0.0f;
    return float((now - reloadStartedAt_) / (reloadEndsAt_ - reloadStartedAt_));
}

ShotResult Weapon::fire(Character& shooter, const glm::vec3& target, float aimErrorDegrees, float spreadScale) {
    ShotResult result;
    double now = engine().time().time;
    if (!shooter.alive()) return result;
    if (!ready(now)) {
        if (reloading(now)) pullOnEmpty(shooter, now);
        return result;
    }
    glm::vec3 from = shooter.eyePosition();
    glm::vec3 line = target - from;
    if (glm::length(line) < 1e-4f) line = shooter.forward();
    if (blade()) return swing(shooter, glm::normalize(line), now);
    // With spread 2, scale 0.5 and aim error 1 the cone is 2 degrees; a negative scale counts as
    // 0, so it cannot eat into the aim error.
    float cone = def_->spread * std::max(spreadScale, 0.0f) + aimErrorDegrees;
    glm::vec3 direction = scatter(glm::normalize(line), cone, engine().random());

    if (def_->magazine > 0 && ammo < 0) ammo = def_->magazine;
    nextShotAt_ = now + def_->fireInterval;
    if (def_->magazine > 0 && --ammo == 0) { // the last round of the load: the reload follows at once
        // The magazine is full again as the reload starts, and nextShotAt_ alone holds fire: with
        // 12 rounds and a reload of 1.5 seconds, the twelfth shot at 5.0 leaves ammo at 12 and the
        // next can come at 6.5.
        ammo = def_->magazine;
        nextShotAt_ = now + def_->reloadSeconds;
        reloadStartedAt_ = now;
        reloadEndsAt_ = nextShotAt_;
        clickedEmpty_ = false;
    }
    result.fired = true;
    lastShotAt_ = now;
    AudioSystem& audio = audioSystem(engine());
    if (!def_->sound.empty()) audio.playAt(def_->sound, now, from);
    // Only a reload this very shot began can be running here, as ready() turned away an earlier
    // one.
    if (reloading(now)) audio.playAt("reload", now, from);
    result.end = from + direction * def_->range;

    Arena* arena = shooter.arena();
    if (!arena) return result;
    ++arena->shotsFired;
    ++arena->shotsFiredBySide[shooter.side];
    // Judged by the point aimed at, not the point struck, so a shot counts as close alike in the
    // fired and the hit tallies.
    bool close = glm::length(target - from) <= Arena::closeRange;
    if (close) ++arena->closeShotsFiredBySide[shooter.side];
    RayHit hit = arena->raycast(from, result.end, &shooter);
    if (hit.hit) result.end = hit.point;
    arena->noteShot(from, result.end, hit.part != nullptr, hit.hit);
    whizzBy(shooter, from, result.end, hit.part);
    if (!hit.hit || !hit.part) return result;
    // Without friendly fire a shot stops at an ally and takes nothing from it.
    Character* struck = hit.part->gameObject().getComponentInParent<Character>();
    if (!arena->friendlyFire && struck && struck->side == shooter.side) return result;
    result.part = hit.part;
    ++arena->shotsHit;
    ++arena->shotsHitBySide[shooter.side];
    if (close) ++arena->closeShotsHitBySide[shooter.side];
    if (!def_->hitSound.empty()) audio.playAt(def_->hitSound, now, hit.point);
    deliverHit(*hit.part, Hit{def_->damage, shooter.gameObject().name(), hit.point, direction, shooter.gameObject()});
    return result;
}

ShotResult Weapon::swing(Character& shooter, const glm::vec3& direction, double now) {
    ShotResult result;
    nextShotAt_ = now + def_->fireInterval;
    lastShotAt_ = now;
    result.fired = true;
    glm::vec3 from = shooter.eyePosition();
    AudioSystem& audio = audioSystem(engine());
    if (!def_->sound.empty()) audio.playAt(def_->sound, now, from);
    result.end = from + direction * def_->range;
    Arena* arena = shooter.arena();
    if (!arena) return result;
    ++arena->shotsFired;
    ++arena->shotsFiredBySide[shooter.side];
    ++arena->closeShotsFiredBySide[shooter.side]; // a blade reaches no farther

    BodyPart* struck = nullptr;
    glm::vec3 struckAt{0.0f};
    // Starts at cos 50, about 0.64, and rises with each part taken, so a part 20 degrees off the
    // line (0.94) replaces one 40 degrees off (0.77) even if it is farther away.
    float nearestLine = std::cos(glm::radians(swingHalfAngle)); // the cosine of the angle off the line
    std::vector<Character*> near = arena->charactersNear(shooter.position(), def_->range);
    for (Character* other : near) {
        if (other == &shooter || !other->alive()) continue;
        // An ally is passed over before angles are compared, so one nearer the line does not take
        // an enemy's place.
        if (!arena->friendlyFire && other->side == shooter.side) continue;
        for (BodyPart* part : other->gameObject().getComponentsInChildren<BodyPart>()) {
            glm::vec3 at = worldPosition(part->gameObject());
            glm::vec3 toPart = at - from;
            float distance = glm::length(toPart);
            if (distance > def_->range + part->radius) continue;
            float along = distance < 1e-4f ? 1.0f : glm::dot(toPart / distance, direction);
            if (along < nearestLine || !arena->lineOfSight(from, at)) continue;
            struck = part;
            struckAt = at;
            nearestLine = along;
        }
    }
    if (struck) result.end = struckAt;
    arena->noteShot(from, result.end, struck != nullptr, struck != nullptr); // the blade's streak
    if (!struck) return result;
    result.part = struck;
    ++arena->shotsHit;
    ++arena->shotsHitBySide[shooter.side];
    ++arena->closeShotsHitBySide[shooter.side];
    if (!def_->hitSound.empty()) audio.playAt(def_->hitSound, now, struckAt);
    deliverHit(*struck, Hit{def_->damage, shooter.gameObject().name(), struckAt, direction, shooter.gameObject()});
    return result;
}

// One click a reload: a trigger held down clicks once, not every frame.
void Weapon::pullOnEmpty(Character& shooter, double now) {
    // fire() clears the flag when it starts the next reload, which can then click once again.
    if (clickedEmpty_ || def_->magazine <= 0) return;
    clickedEmpty_ = true;
    audioSystem(engine()).playAt("empty", now, shooter.eyePosition());
}

// A shot by someone else whose line passes within whizzDistance of the listener's head, without
// striking the listener, is heard passing at its nearest point.
void Weapon::whizzBy(Character& shooter, const glm::vec3& from, const glm::vec3& end, const BodyPart* struck) {
    constexpr float whizzDistance = 1.5f;
    AudioSystem& audio = audioSystem(engine());
    auto ears = audio.listenerPosition();
    if (!ears || audio.isListener(shooter.gameObject())) return;
    if (struck) {
        Character* target = struck->gameObject().getComponentInParent<Character>();
        if (target && audio.isListener(target->gameObject())) return; // the hit is felt, not heard passing
    }
    glm::vec3 line = end - from;
    float length2 = glm::dot(line, line);
    if (length2 < 1e-6f) return;
    // The share of the line at which it passes nearest: for a line from x 0 to x 10 and a head at
    // x 4, 1 metre aside, 40 / 100 = 0.4, so the sound plays at x 4.
    float along = std::clamp(glm::dot(*ears - from, line) / length2, 0.0f, 1.0f);
    glm::vec3 nearest = from + line * along;
    // At 0 the listener is level with or behind the shooter's eyes, so nothing passes; a shot that
    // stops close beside the listener, at 1, still counts.
    if (along <= 0.0f || glm::length(*ears - nearest) > whizzDistance) return;
    audio.playAt("whizz", engine().time().time, nearest);
}

void Weapon::describe(Fields& fields) const {
    fields.add("damage", def_->damage)
        .add("fireInterval", def_->fireInterval)
        .add("range", def_->range)
        .add("spread", def_->spread)
        .add("magazine", def_->magazine)
        .add("reloadSeconds", def_->reloadSeconds)
        .add("ammo", ammo)
        .add("sound", def_->sound);
}

} // namespace engine::character
