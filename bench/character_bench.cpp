// The character package alone in a ten-minute fight: a player's autoplay brain against eight bots
// that come back when they die, in an arena with cover. Prints how many times faster than real time
// the fight simulates, and the cost of a frame after 10,000 deaths against one after 10.
#include "platform/character/Arena.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

namespace {

using namespace engine;
using namespace engine::character;

// Raised by the death hook that arenaWithBots sets, so the kills of frameAfterDeaths count here
// too. tenMinuteFight zeroes them before building its arena.
long playerKills = 0, playerDeaths = 0;

// Bots of sides 1 and 2, the player on side 0; a dead bot is replaced at once (as kills by the
// player are in a match), a dead player too.
std::unique_ptr<Engine> arenaWithBots(int bots, std::uint64_t seed) {
    SceneRegistry scenes;
    // Spawns by template name, so it must not run before "Bot" and "Player" are registered below.
    // The engine keeps this function after the call returns, hence the capture by value.
    scenes.add(0, {"Fight", [bots](Engine& e) {
                       ArenaSetup setup;
                       setup.cover = {{"C1", {-6, 0.75f, -6}, {1.5f, 0.75f, 0.5f}, 0, BoxKind::Cover},
                                      {"C2", {6, 0.75f, 6}, {1.5f, 0.75f, 0.5f}, 0, BoxKind::Cover},
                                      {"C3", {6, 0.75f, -6}, {0.5f, 0.75f, 1.5f}, 0, BoxKind::Cover},
                                      {"C4", {-6, 0.75f, 6}, {0.5f, 0.75f, 1.5f}, 0, BoxKind::Cover},
                                      {"C5", {0, 1.5f, 0}, {2.0f, 1.5f, 2.0f}, 45, BoxKind::Wall}};
                       buildArena(e, setup);
                       for (int i = 0; i < bots; ++i) e.instantiate("Bot");
                       e.instantiate("Player");
                   }});
    EngineOptions options;
    options.seed = seed;
    auto engine = std::make_unique<Engine>(std::move(scenes), std::move(options));
    // The character has to be built first, since the rifle is made at its "RightHand" child.
    auto arm = [](Engine& e, GameObject& character) {
        GameObject& hand = buildWeapon(e, *character.findChild("RightHand"),
                                       {.name = "Rifle", .damage = 12, .fireInterval = 0.2f, .spread = 2});
        equip(character, 1, &hand, nullptr);
    };
    engine->registerTemplate("Bot", [arm](Engine& e) -> GameObject& {
        // A bot that comes back draws a new place and side, so the split between the sides can
        // shift during a fight. The player comes back at its one fixed spot.
        float x = e.random().range(-15.0f, 15.0f), z = e.random().range(-15.0f, 15.0f);
        GameObject& bot = buildCharacter(
            e, {.name = "Bot", .side = 1 + e.random().range(0, 2), .position = {x, 0, z}, .brain = BrainKind::Bot});
        arm(e, bot);
        return bot;
    });
    engine->registerTemplate("Player", [arm](Engine& e) -> GameObject& {
        GameObject& player =
            buildCharacter(e, {.name = "Player", .position = {0, 0, 15}, .brain = BrainKind::Autoplay});
        arm(e, player);
        return player;
    });
    // The hook holds a bare pointer to this engine and is not owned by it, so each benchmark calls
    // resetCharacterHooks while its engine is still alive.
    characterHooks().death = [engine = engine.get()](Health& health, const std::string& attacker) {
        if (attacker == "Player") ++playerKills;
        if (health.gameObject().name() == "Player") ++playerDeaths;
        // The dead character's name is used as the template's name, so the two must stay equal for
        // the right kind to come back.
        engine->instantiate(health.gameObject().name());
    };
    // Comes after the templates and the hook are in place, so the first frame already has both.
    engine->step();
    return engine;
}

double timesRealTime = 0.0;

void tenMinuteFight(benchmark::State& state) {
    for (auto _ : state) {
        playerKills = playerDeaths = 0;
        auto engine = arenaWithBots(8, 1);
        // The clock starts once the arena stands, so the ratio leaves building out, although the
        // benchmark's own time includes it. A fight that takes 2 s of wall time gives 300.
        auto began = std::chrono::steady_clock::now();
        engine->stepSeconds(600.0);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        timesRealTime = 600.0 / wall;
        Arena& arena = *Arena::of(*engine);
        long deaths = 0;
        for (auto& [side, count] : arena.deathsBySide) deaths += count;
        state.counters["deaths"] = double(deaths);
        state.counters["shots"] = double(arena.shotsFired);
        // The floor of 1 makes the rate 0 instead of dividing by zero when no shot was fired.
        state.counters["hitRate"] = double(arena.shotsHit) / double(std::max(1L, arena.shotsFired));
        state.counters["playerKills"] = double(playerKills);
        state.counters["playerDeaths"] = double(playerDeaths);
        state.counters["timesRealTime"] = timesRealTime;
        resetCharacterHooks();
    }
}
// One iteration is a whole fight; without the fixed count the library could repeat it to fill its
// minimum time.
BENCHMARK(tenMinuteFight)->Unit(benchmark::kMillisecond)->Iterations(1);

// Frames measured after a number of bots have died (killed in bulk; their bodies go after 10 s).
std::map<long, double> nanosPerFrame;

// The library may call this several times while it looks for an iteration count; each call builds
// its own arena and repeats the killing.
void frameAfterDeaths(benchmark::State& state) {
    long deaths = state.range(0);
    auto engine = arenaWithBots(8, 2);
    for (long killed = 0; killed < deaths;) {
        // Walks a copy, because die runs the hook, which adds a new bot during the loop.
        // Replacements wait for the next pass, and the test on killed stops a pass midway: with
        // eight bots, 10 deaths need more than one pass.
        for (auto& each : std::vector<Ref<Character>>(Arena::of(*engine)->characters()))
            if (each && each->gameObject().name() == "Bot" && killed < deaths) {
                each->health()->die("Player");
                ++killed;
            }
        engine->step();
    }
    engine->stepSeconds(11.0); // every body of the bulk is gone
    // Only this loop is timed, so the killing and the 11 seconds before it do not count. The fight
    // goes on while its frames are measured.
    for (auto _ : state) engine->step();
    resetCharacterHooks();
}
// main looks the two results up by these same numbers, so change them in both places.
BENCHMARK(frameAfterDeaths)->Arg(10)->Arg(10'000);

// Prints as the console reporter does and also keeps the CPU time of one iteration, which is one
// frame, under its number of deaths. The prefix "frameAfterDeaths/" has 17 characters, so
// "frameAfterDeaths/10000" leaves "10000"; a new benchmark name needs both changed. The times are
// in nanoseconds because that benchmark sets no other unit.
struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs)
            if (run.benchmark_name().rfind("frameAfterDeaths/", 0) == 0)
                nanosPerFrame[std::stol(run.benchmark_name().substr(17))] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Still 0 when a filter on the command line left the fight out.
    if (timesRealTime > 0.0) std::cout << "ratio fight-game-time/wall-time: " << timesRealTime << '\n';
    // Both counts are checked first, since [] on a missing key would insert 0 and spoil the ratio.
    // A result near 1 means that past deaths add little to a frame.
    if (nanosPerFrame.count(10) && nanosPerFrame.count(10'000))
        std::cout << "ratio frame-after-10000-deaths/frame-after-10: " << nanosPerFrame[10'000] / nanosPerFrame[10]
                  << '\n';
    benchmark::Shutdown();
}
