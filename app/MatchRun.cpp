// Playing a match headless and reading its figures.
#include "app/MatchRun.h"

#include "match/RoomController.h"
#include "platform/character/Arena.h"
#include "platform/character/AutoplayBrain.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "profile/ProfileKeys.h"
#include "scenes/content/GameContent.h"

#include <cstdio>
#include <stdexcept>

namespace app {

namespace {

engine::GameObject* playerOf(engine::Engine& engine) {
    engine::GameObject* player = engine.find("Player");
    return player && player->getComponent<engine::character::Health>() ? player : nullptr;
}

} // namespace

bool switchOnAutoplay(engine::Engine& engine) {
    engine::GameObject* player = playerOf(engine);
    auto* brain = player ? player->getComponent<engine::character::AutoplayBrain>() : nullptr;
    if (!brain || brain->enabled()) return false;
    brain->setEnabled(true);
    return true;
}

bool playerDead(engine::Engine& engine) {
    engine::GameObject* player = playerOf(engine);
    return !player || player->getComponent<engine::character::Health>()->dead;
}

MatchFigures matchFigures(engine::Engine& engine, double startTime) {
    MatchFigures figures;
    figures.gameSeconds = engine.time().time - startTime;
    if (auto* controller = match::RoomController::find(engine)) figures.kills = controller->Kills;
    if (auto* arena = engine::character::Arena::of(engine)) {
        figures.deathsBySide = arena->deathsBySide;
        figures.shotsFired = arena->shotsFired;
        figures.shotsHit = arena->shotsHit;
    }
    return figures;
}

std::string describeFigures(const MatchFigures& figures) {
    std::string deaths;
    for (auto [side, count] : figures.deathsBySide)
        deaths += (deaths.empty() ? "" : " ") + std::to_string(side) + ":" + std::to_string(count);
    char line[256];
    std::snprintf(line, sizeof line,
                  "match: %.1f s of game time, %d kills, deaths by side %s, %ld shots fired, hit rate %.2f",
                  figures.gameSeconds, figures.kills, deaths.empty() ? "none" : deaths.c_str(), figures.shotsFired,
                  figures.hitRate());
    return line;
}

MatchFigures playRoom(engine::Engine& engine, int room, double limitSeconds) {
    const auto& rooms = scenes::builtInContent()->rooms;
    if (room < 0 || std::size_t(room) >= rooms.size()) throw std::runtime_error("no room " + std::to_string(room));
    engine.settings().setInt(profile::keys::ROOM, room);
    engine.loadScene(rooms[std::size_t(room)].scene);
    engine.step();
    switchOnAutoplay(engine);
    double start = engine.time().time;
    while (!playerDead(engine) && engine.time().time - start < limitSeconds) engine.step();
    return matchFigures(engine, start);
}

} // namespace app
