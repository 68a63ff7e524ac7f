// The damage number of a hit, and the hit passed on.
#include "match/BodyPartHooks.h"

#include "match/Crosshair.h"
#include "match/DeathHook.h"
#include "match/FloatingTextControler.h"
#include "match/GeneralNumber.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Character.h"
#include "platform/core/Vibration.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Health.h"
#include "platform/character/Hit.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"

namespace match {

void onBodyPartStart(engine::character::BodyPart& part) { FloatingTextControler::Initialize(part.engine()); }

// The multiplier applies twice to what is shown and to what a shown number passes on; above the cap
// the text reads "500" and the hit keeps the damage multiplied once.
DamageShown damageShown(float damage, float multiplier, char decimalSeparator) {
    float once = damage * multiplier;
    float shown = once * multiplier;
    if (shown > shownDamageCap) return {generalNumber(shownDamageCap, decimalSeparator), once};
    return {generalNumber(shown, decimalSeparator), shown};
}

namespace {
constexpr int hurtVibrationMilliseconds = 40;
constexpr char headPartName[] = "Head";

// A hit with damage on the living player's own body (not one the player deals itself).
bool hurtsThePlayer(engine::character::BodyPart& part, const engine::character::Hit& hit) {
    auto* character = part.gameObject().getComponentInParent<engine::character::Character>();
    return character && character->gameObject().name() == playerName && character->alive() && hit.damage > 0.0f &&
           hit.attacker != playerName;
}
// The player's hit marker: the kill's, the head's (with its sound) or a body hit's.
void showPlayersHit(engine::character::BodyPart& part, bool killed) {
    bool head = part.gameObject().name() == headPartName;
    if (head && !killed) engine::playSound(part, "headshot");
    Crosshair* crosshair = Crosshair::find(part.engine());
    if (!crosshair) return;
    crosshair->ShowHit(killed ? Crosshair::HitKind::Kill : head ? Crosshair::HitKind::Head : Crosshair::HitKind::Body);
}
} // namespace

void onBodyPartHit(engine::character::BodyPart& part, engine::character::Hit& hit) {
    if (!part.resolveHealth()) return; // no character behind this part: no text, no damage
    DamageShown shown = damageShown(hit.damage, part.damageMultiplier, part.engine().device().decimalSeparator);
    hit.damage = shown.damage;
    FloatingTextControler::CreateFloatingText(shown.text, part.gameObject());
    engine::playSoundAt(part, "hit", engine::worldPosition(part.gameObject()));
    if (hurtsThePlayer(part, hit)) {
        engine::playSound(part, "hurt");
        engine::vibration(part.engine()).vibrate("hurt", hurtVibrationMilliseconds);
    }
    engine::character::Health* health = part.resolveHealth();
    bool aliveBefore = !health->dead;
    part.passOn(hit);
    if (hit.attacker == playerName) showPlayersHit(part, aliveBefore && health->dead);
}

} // namespace match
