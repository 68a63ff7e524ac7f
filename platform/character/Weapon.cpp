/*
 * Resolves a shot within the call that fires it: fire() checks the weapon's times, scatters the
 * aim line, spends a round and then follows one ray through the shooter's arena to a body part.
 * Interval and reload are held as absolute game times and compared with the engine's clock, so
 * nothing has to count down between shots. The arena's counters are raised before the hit is
 * delivered.
 */
#include "platform/character/Weapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::character {

namespace {
// The aim line turned by a random yaw and pitch of at most `cone` degrees each.
glm::vec3 scatter(glm::vec3 direction, float cone, Random& random) {
    // Returns before drawing, so a shot without spread takes no numbers from the shared generator.
    if (cone <= 0.0f) return direction;
    float yaw = random.range(-cone, cone);
    float pitch = random.range(-cone, cone);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 side = glm::cross(direction, up);
    // A line straight up or down has no cross product with `up`, and normalizing that zero vector
    // would give NaN.
    if (glm::length(side) < 1e-4f) side = {1.0f, 0.0f, 0.0f};
    side = glm::normalize(side);
    direction = glm::angleAxis(glm::radians(yaw), up) * direction;
    direction = glm::angleAxis(glm::radians(pitch), side) * direction;
    return glm::normalize(direction);
}
} // namespace

// The slack admits a shot whose time is reached but for rounding; reloading() uses the same slack,
// so it ends as ready() begins.
bool Weapon::ready(double now) const { return now + 1e-6 >= nextShotAt_; }

float Weapon::reloadProgress(double now) const {
    // Also keeps a zero-length reload out of the division. A 1.5 s reload begun at 10.0 gives 0.4
    // at 10.6.
    if (!reloading(now) || reloadEndsAt_ <= reloadStartedAt_) return 0.0f;
    return float((now - reloadStartedAt_) / (reloadEndsAt_ - reloadStartedAt_));
}

ShotResult Weapon::fire(Character& shooter, const glm::vec3& target, float aimErrorDegrees) {
    ShotResult result;
    double now = engine().time().time;
    if (!shooter.alive() || !ready(now)) return result;
    glm::vec3 from = shooter.eyePosition();
    glm::vec3 line = target - from;
    if (glm::length(line) < 1e-4f) line = shooter.forward();
    glm::vec3 direction = scatter(glm::normalize(line), def.spread + aimErrorDegrees, engine().random());

    if (def.magazine > 0 && ammo < 0) ammo = def.magazine;
    nextShotAt_ = now + def.fireInterval;
    // With 12 rounds and a 1.5 s reload, the twelfth shot at 10.0 sets `ammo` back to 12 at once
    // and bars firing until 11.5.
    if (def.magazine > 0 && --ammo == 0) { // the last round of the load: the reload follows at once
        ammo = def.magazine;
        nextShotAt_ = now + def.reloadSeconds;
        reloadStartedAt_ = now;
        reloadEndsAt_ = nextShotAt_;
    }
    result.fired = true;
    lastShotAt_ = now;
    if (!def.sound.empty()) playSound(*this, def.sound);
    result.end = from + direction * def.range;

    Arena* arena = shooter.arena();
    if (!arena) return result;
    ++arena->shotsFired;
    ++arena->shotsFiredBySide[shooter.side];
    RayHit hit = arena->raycast(from, result.end, &shooter);
    if (hit.hit) result.end = hit.point;
    // Noted before the friendly fire test, so a shot stopped by an ally is noted as meeting a part
    // but does not raise shotsHit.
    arena->noteShot(from, result.end, hit.part != nullptr, hit.hit);
    if (!hit.hit || !hit.part) return result;
    // Without friendly fire a shot stops at an ally and takes nothing from it.
    Character* struck = hit.part->gameObject().getComponentInParent<Character>();
    if (!arena->friendlyFire && struck && struck->side == shooter.side) return result;
    result.part = hit.part;
    ++arena->shotsHit;
    ++arena->shotsHitBySide[shooter.side];
    deliverHit(*hit.part, Hit{def.damage, shooter.gameObject().name(), hit.point, direction, shooter.gameObject()});
    return result;
}

void Weapon::describe(Fields& fields) const {
    fields.add("damage", def.damage)
        .add("fireInterval", def.fireInterval)
        .add("range", def.range)
        .add("spread", def.spread)
        .add("magazine", def.magazine)
        .add("reloadSeconds", def.reloadSeconds)
        .add("ammo", ammo)
        .add("sound", def.sound);
}

} // namespace engine::character
