// The death hook's three branches.
#include "match/DeathHook.h"

#include "match/KillFeed.h"
#include "match/MatchCharacter.h"
#include "match/RoomController.h"
#include "match/SpawnBots.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"

namespace match {

namespace {

RoomController* controllerFor(MatchCharacter& fields) {
    fields.RoomControler = RoomController::find(fields.engine());
    if (!fields.RoomControler)
        fields.engine().reportError("a character died with no active \"RoomController\" in the scene");
    return fields.RoomControler.get();
}

// The killer as the feed names it: a bot by its number when the killing hit knew its object (bots
// share one object name), otherwise by the name the hit carried.
std::string killerShown(const engine::character::Health& health, const std::string& attacker) {
    const engine::GameObject* by = health.lastAttackerObject.get();
    if (attacker.empty() || !by || by->name() != attacker) return attacker;
    const auto* fields = by->getComponentInParent<MatchCharacter>();
    return KillFeed::shownName(fields ? fields->gameObject() : *by);
}

void botKilledByPlayer(MatchCharacter& bot) {
    if (RoomController* controller = controllerFor(bot)) controller->CreditKill();
    if (bot.SpawnPoint) bot.SpawnPoint->Spawn();
}

} // namespace

void onCharacterDeath(engine::character::Health& health, const std::string& attacker) {
    auto* fields = health.gameObject().getComponentInParent<MatchCharacter>();
    if (!fields) return; // not one of the match's characters
    health.dead = true;
    engine::playSoundAt(health, "death", engine::worldPosition(health.gameObject()) + glm::vec3(0.0f, 1.0f, 0.0f));
    if (KillFeed* feed = KillFeed::find(health.engine())) {
        RoomController* controller = RoomController::find(health.engine());
        if (attacker.empty() && !fields->AI_Inteligent && controller && controller->gaveUpThisFrame())
            feed->AddLine(KillFeed::gaveUp);
        else
            feed->Add(killerShown(health, attacker), KillFeed::shownName(fields->gameObject()));
    }
    if (fields->AI_Inteligent && attacker == playerName) botKilledByPlayer(*fields);
    else if (fields->AI_Inteligent) fields->startRoutine("Destruir");
    else if (RoomController* controller = controllerFor(*fields)) controller->EndGame();
}

} // namespace match
