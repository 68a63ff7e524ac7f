// Playing a match headless and reading its figures.
#include "app/MatchRun.h"

#include "match/RoomController.h"
#include "match/SpawnBots.h"
#include "platform/character/Arena.h"
#include "platform/character/AutoplayBrain.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"
#include "scenes/content/GameContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace app {

namespace {

// An object named "Player" without a Health component counts as no player, so callers may use that
// component without testing it for null.
engine::GameObject* playerOf(engine::Engine& engine) {
    engine::GameObject* player = engine.find("Player");
    return player && player->getComponent<engine::character::Health>() ? player : nullptr;
}

} // namespace

bool switchOnAutoplay(engine::Engine& engine, engine::character::AutoplaySkill skill) {
    engine::GameObject* player = playerOf(engine);
    auto* brain = player ? player->getComponent<engine::character::AutoplayBrain>() : nullptr;
    // A brain that is already on keeps the skill it has, and the answer is false just as when
    // there is no player or no brain. True therefore means that this call switched it on.
    if (!brain || brain->enabled()) return false;
    brain->setSkill(skill);
    brain->setEnabled(true);
    return true;
}

bool playerDead(engine::Engine& engine) {
    engine::GameObject* player = playerOf(engine);
    // A missing player counts as dead, so the loop in playRoom() also ends when the object is gone
    // or was never there.
    return !player || player->getComponent<engine::character::Health>()->dead;
}

MatchFigures matchFigures(engine::Engine& engine, double startTime) {
    MatchFigures figures;
    // startTime must come from the same engine clock, read at the moment the match is taken to
    // begin.
    figures.gameSeconds = engine.time().time - startTime;
    if (auto* controller = match::RoomController::find(engine)) {
        figures.kills = controller->Kills;
        figures.coins = controller->Golds;
        for (const match::RoomList& room : controller->RoomsList) {
            // Rooms without a spawn object, or with one that is inactive, add nothing to the
            // nearest distance.
            if (!room.BotSpawn || !room.BotSpawn->activeInHierarchy()) continue;
            // nearestSpawn starts at infinity, so the first finite distance replaces it and later
            // ones only lower it. With no spawner found it stays infinite, which describeFigures()
            // prints as "none".
            for (auto& child : room.BotSpawn->children())
                if (auto* spawner = child->getComponent<match::SpawnBots>())
                    figures.nearestSpawn = std::min(figures.nearestSpawn, double(spawner->nearestEnemyAtSpawn()));
        }
    }
    // Without an arena the counts stay at 0, and the hit rates then answer 0 instead of dividing
    // by zero.
    if (auto* arena = engine::character::Arena::of(engine)) {
        figures.deathsBySide = arena->deathsBySide;
        figures.shotsFired = arena->shotsFired;
        figures.shotsHit = arena->shotsHit;
    }
    // This holds when the figures are read no later than the death: playRoom() stops stepping as
    // soon as playerDead() is true. Read later, the span would include time after the death.
    figures.timeAlive = figures.gameSeconds; // the match ends with the player's death
    if (engine::GameObject* player = playerOf(engine)) {
        auto* health = player->getComponent<engine::character::Health>();
        figures.damageTaken = health->damageTaken;
        if (auto* brain = player->getComponent<engine::character::AutoplayBrain>()) {
            auto tally = brain->coverTally();
            figures.coverSeconds = tally.coverSeconds, figures.coverDamage = tally.coverDamage;
            figures.openSeconds = tally.openSeconds, figures.openDamage = tally.openDamage;
        }
        auto* character = player->getComponent<engine::character::Character>();
        auto* arena = engine::character::Arena::of(engine);
        if (character && arena) {
            // The lookup uses find() and not [], which would add an entry for a side that has not
            // fired yet to the arena's own map. Such a side counts as 0.
            auto fired = arena->shotsFiredBySide.find(character->side);
            auto hit = arena->shotsHitBySide.find(character->side);
            figures.playerShotsFired = fired == arena->shotsFiredBySide.end() ? 0 : fired->second;
            figures.playerShotsHit = hit == arena->shotsHitBySide.end() ? 0 : hit->second;
            // Every side but the player's is counted as bots: with the player on side 0 and close
            // shots {0:7, 1:20, 2:5}, the sum is 25.
            for (auto [side, count] : arena->closeShotsFiredBySide)
                if (side != character->side) figures.botsCloseShotsFired += count;
            for (auto [side, count] : arena->closeShotsHitBySide)
                if (side != character->side) figures.botsCloseShotsHit += count;
        }
    }
    return figures;
}

std::string describeFigures(const MatchFigures& figures) {
    std::string deaths;
    // The space goes before each entry but the first, and the map runs in order of side, so {0:1,
    // 1:5} becomes "0:1 1:5".
    for (auto [side, count] : figures.deathsBySide)
        deaths += (deaths.empty() ? "" : " ") + std::to_string(side) + ":" + std::to_string(count);
    char nearest[32] = "none";
    if (std::isfinite(figures.nearestSpawn)) std::snprintf(nearest, sizeof nearest, "%.1f m", figures.nearestSpawn);
    char line[480];
    // The arguments must keep the order and types of the format. A text longer than the buffer is
    // cut at 479 characters and still ends properly, so a very long list of deaths costs the end
    // of the line.
    std::snprintf(line, sizeof line,
                  "match: %.1f s of game time, %d kills, deaths by side %s, %ld shots fired, hit rate %.2f, "
                  "player hit rate %.2f, bots' hit rate %.2f, damage taken %.0f, alive %.1f s, coins %ld, "
                  "nearest spawn %s, bots' hit rate within 20 m %.2f, in cover %.1f s and %.0f damage, "
                  "in the open %.1f s and %.0f damage",
                  figures.gameSeconds, figures.kills, deaths.empty() ? "none" : deaths.c_str(), figures.shotsFired,
                  figures.hitRate(), figures.playerHitRate(), figures.botsHitRate(), figures.damageTaken,
                  figures.timeAlive, figures.coins, nearest, figures.botsCloseHitRate(), figures.coverSeconds,
                  figures.coverDamage, figures.openSeconds, figures.openDamage);
    return line;
}

MatchFigures playRoom(engine::Engine& engine, int room, double limitSeconds,
                      engine::character::AutoplaySkill skill) {
    const auto& rooms = scenes::builtInContent()->rooms;
    // The check comes before the setting is written, so a refused room leaves the stored choice as
    // it was.
    if (room < 0 || std::size_t(room) >= rooms.size()) throw std::runtime_error("no room " + std::to_string(room));
    // Written before the load, so that whatever reads the setting while the scene starts gets this
    // room.
    engine.settings().setInt(profile::keys::ROOM, room);
    engine.loadScene(rooms[std::size_t(room)].scene);
    engine.step();
    // The player is looked up in the loaded scene, hence the step before it. The answer is not
    // used: without a player the loop below ends at once and the figures cover no time.
    switchOnAutoplay(engine, skill);
    // The clock is read after the first step, so that step counts neither towards the limit nor in
    // the figures. The limit is tested before each step, so the last step may end a little past
    // it.
    double start = engine.time().time;
    while (!playerDead(engine) && engine.time().time - start < limitSeconds) engine.step();
    return matchFigures(engine, start);
}

} // namespace app
