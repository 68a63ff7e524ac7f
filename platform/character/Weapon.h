// A weapon's definition (WeaponDef) and its state (rounds left, next shot, reload), on the weapon's
// hand object. The game's scene builder passes the definition its content holds; firing is a ray cast through the
// arena's collision world, with the spread and the shooter's aim error drawn from the engine's
// one seeded generator. A blade (no magazine) swings instead: it strikes the body part in reach in
// front of the shooter that lies nearest the swing's line.
#pragma once

#include "platform/character/WeaponDef.h"
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace engine::character {

class BodyPart;
class Character;

struct ShotResult {
    bool fired = false;       // false: not ready (interval, reload, empty hand, dead shooter)
    BodyPart* part = nullptr; // the body part hit, if any
    glm::vec3 end{0.0f};      // where the ray stopped (range end when it hit nothing)
};

class Weapon : public Component {
public:
    Weapon();

    int ammo = -1; // rounds left; -1 fills the magazine at the first shot

    // What the weapon is. The copies of one item share one definition (every bot carries one of
    // each weapon); none gives the plain one a default WeaponDef describes.
    const WeaponDef& def() const { return *def_; }
    void setDef(std::shared_ptr<const WeaponDef> def);

    // Degrees either side of a swing's line within which a blade strikes.
    static constexpr float swingHalfAngle = 50.0f;

    bool ready(double now) const;
    bool blade() const { return def_->magazine <= 0; }
    // No shot or swing before game time `time` (a weapon just taken in hand); a later wait stays.
    void holdFireUntil(double time) { nextShotAt_ = std::max(nextShotAt_, time); }
    bool reloading(double now) const { return now + 1e-6 < reloadEndsAt_; }
    double reloadEndsAt() const { return reloadEndsAt_; } // game time the last reload ends (or ended)
    // How far the reload running at `now` has come, 0 to 1; 0 when none runs.
    float reloadProgress(double now) const;
    double lastShotTime() const { return lastShotAt_; } // game time of the last shot, -1 before any
    // Fires from the shooter's eyes towards a world point, the aim line turned by up to
    // aimErrorDegrees more than the weapon's own spread. A body part hit gets the hit through
    // deliverHit, attributed to the shooter's object name. `spreadScale` narrows the weapon's own
    // spread (a shooter who aims). A blade swings towards the point instead, with neither spread nor aim error.
    // What it sounds is heard from where it happens: the shot or swing, the reload it starts, the
    // click of a trigger pulled while the magazine is empty, a hit's own sound (a blade's), and the
    // whizz of a shot passing close by the listener.
    ShotResult fire(Character& shooter, const glm::vec3& target, float aimErrorDegrees = 0.0f,
                    float spreadScale = 1.0f);

    void describe(Fields& fields) const override;

private:
    ShotResult swing(Character& shooter, const glm::vec3& direction, double now);

    bool clickedEmpty_ = false; // the trigger was pulled on the empty magazine of this reload (beside ammo)
    std::shared_ptr<const WeaponDef> def_;

    double nextShotAt_ = 0.0;
    double reloadStartedAt_ = 0.0;
    double reloadEndsAt_ = 0.0;
    double lastShotAt_ = -1.0;
    void pullOnEmpty(Character& shooter, double now);
    void whizzBy(Character& shooter, const glm::vec3& from, const glm::vec3& end, const BodyPart* struck);
};

} // namespace engine::character
