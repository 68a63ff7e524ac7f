/*
 * Registers a hit zone with the arena while enabled and routes hits on it to a Health. A hit
 * enters through deliverHit, which gives it either to an installed hook or to handleHit, where it
 * is scaled and forwarded.
 */
#include "platform/character/BodyPart.h"

#include "platform/character/Arena.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace engine::character {

void BodyPart::onEnable() {
    if (Arena* arena = Arena::of(engine())) {
        arena->addPart(*this);
        registeredIn_ = arena;
    }
}

void BodyPart::onDisable() {
    // Leaves the arena it joined, without looking one up again.
    if (Arena* arena = registeredIn_.get()) arena->removePart(*this);
    registeredIn_ = nullptr;
}

void BodyPart::start() {
    if (auto& hook = characterHooks().bodyPartStart) hook(*this);
}

Health* BodyPart::resolveHealth() {
    if (Health* health = overrideTarget.get()) return health;
    if (Health* health = rememberedTarget.get()) return health;
    Health* found = gameObject().getComponentInParent<Health>();
    rememberedTarget = found;
    return found;
}

void BodyPart::handleHit(Hit& hit) {
    if (!resolveHealth()) return;
    // Changes the caller's hit, so handling the same one twice scales it twice: damage 10 at
    // multiplier 2 becomes 20, then 40.
    hit.damage *= damageMultiplier;
    passOn(hit);
}

void BodyPart::passOn(const Hit& hit) {
    if (Health* health = resolveHealth()) health->applyHit(hit);
}

void BodyPart::describe(Fields& fields) const {
    fields.add("damageMultiplier", damageMultiplier)
        .add("overrideTarget", overrideTarget)
        .add("rememberedTarget", rememberedTarget);
}

void deliverHit(BodyPart& part, Hit hit) {
    if (auto& hook = characterHooks().bodyPartHit) hook(part, hit);
    else part.handleHit(hit);
}

} // namespace engine::character
