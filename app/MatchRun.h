// Headless matches: the player's character played by its autoplay brain, and the figures of a
// match (game time, kills, deaths by side, shots fired, hit rates, the player's damage taken and
// time alive, the nearest a bot appeared to the player) as a run prints them.
#pragma once

#include "platform/character/AutoplayBrain.h"

#include <limits>
#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct MatchFigures {
    double gameSeconds = 0.0;
    int kills = 0;                   // bots killed by the player
    long coins = 0;                  // the coins those kills paid
    std::map<int, int> deathsBySide; // side -> deaths
    long shotsFired = 0;
    long shotsHit = 0;
    long playerShotsFired = 0; // by the player's character
    long playerShotsHit = 0;
    long botsCloseShotsFired = 0; // by the bots at a point within 20 m of them
    long botsCloseShotsHit = 0;
    double damageTaken = 0.0; // by the player's character
    double timeAlive = 0.0;   // game seconds the player's character lived in the match
    // Of those, the seconds next to cover and in the open, and the damage taken in each (the
    // autoplay brain's tally).
    double coverSeconds = 0.0, coverDamage = 0.0;
    double openSeconds = 0.0, openDamage = 0.0;
    // The least distance in the ground plane between a bot as it appeared and the player; infinite
    // when no bot appeared near a player.
    double nearestSpawn = std::numeric_limits<double>::infinity();
    double hitRate() const { return rate(shotsHit, shotsFired); }
    double playerHitRate() const { return rate(playerShotsHit, playerShotsFired); }
    double botsHitRate() const { return rate(shotsHit - playerShotsHit, shotsFired - playerShotsFired); }
    double botsCloseHitRate() const { return rate(botsCloseShotsHit, botsCloseShotsFired); }

private:
    static double rate(long hit, long fired) { return fired > 0 ? double(hit) / double(fired) : 0.0; }
};

// Switches on the autoplay brain of "Player" in the loaded scene at the given skill; false when
// there is none to switch on.
bool switchOnAutoplay(engine::Engine& engine,
                      engine::character::AutoplaySkill skill = engine::character::AutoplaySkill::Median);
// True once the loaded play scene's "Player" is dead (or gone).
bool playerDead(engine::Engine& engine);
// The loaded play scene's figures; the match's game time counts from startTime.
MatchFigures matchFigures(engine::Engine& engine, double startTime);
// "match: 93.2 s of game time, 5 kills, deaths by side 0:1 1:5, 212 shots fired, hit rate 0.31,
// player hit rate 0.40, bots' hit rate 0.12, damage taken 500, alive 93.2 s, coins 125, nearest spawn
// 15.2 m, bots' hit rate within 20 m 0.15, in cover 40.1 s and 120 damage, in the open 53.1 s and 380 damage"
std::string describeFigures(const MatchFigures& figures);

// From a loaded menu: chooses the room (written under "ROOM"), loads its play scene, plays it with the
// autoplay brain until the player dies or limitSeconds of game time pass, and answers the figures.
// The level-up pause of the summary is resumed at once. Throws std::runtime_error on a room that
// does not exist.
MatchFigures playRoom(engine::Engine& engine, int room, double limitSeconds,
                      engine::character::AutoplaySkill skill = engine::character::AutoplaySkill::Median);

} // namespace app
