// A whole match of the game: the play scene with its controller, spawners and the game's hooks,
// the profile paid at every kill. Prints how many times faster than real time a ten-minute match
// with eight bots simulates, the cost of a frame after 10,000 kills by the player against one
// after 10, and the peak memory of a 10,000-kill match (measured in a child process) against 64 MB.
#include "app/MatchRun.h"
#include "match/SpawnBots.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <iostream>
#include <map>
#include <memory>

namespace {

constexpr int botsInMatch = 8;
constexpr int framesBetweenKills = 10; // a kill every sixth of a second: bodies never pile up past ~60

// The beginner room with eight bots; the player never dies, so the match goes on as long as asked.
std::unique_ptr<engine::Engine> matchWithEightBots(std::uint64_t seed) {
    auto content = std::make_shared<scenes::GameContent>(*scenes::builtInContent());
    content->rooms[0].bots.count = botsInMatch;
    engine::EngineOptions options;
    options.seed = seed;
    auto engine = std::make_unique<engine::Engine>(scenes::gameScenes(content), std::move(options));
    engine->stepSeconds(2.0); // boot and menu: the profile store
    engine->settings().setInt("ROOM", 0);
    engine->loadScene(content->rooms[0].scene);
    engine->stepFrames(3); // the scene loads, the controller starts, the spawners make their bots
    auto& health = *engine->find("Player")->getComponent<engine::character::Health>();
    health.maxHealth = health.health = 1e30f;
    app::switchOnAutoplay(*engine);
    return engine;
}

// Kills by the player, through the death operation and so the game's death hook, one every few frames.
void killBots(engine::Engine& engine, long kills) {
    for (long killed = 0; killed < kills;) {
        bool anyAlive = false;
        for (auto* spawner : engine.find("BotSpawn0")->getComponentsInChildren<match::SpawnBots>()) {
            auto* bot = spawner->BotSpawned ? spawner->BotSpawned->getComponent<engine::character::Health>() : nullptr;
            if (killed == kills || !bot || bot->dead) continue;
            anyAlive = true;
            bot->die("Player");
            ++killed;
            engine.stepFrames(framesBetweenKills);
        }
        if (!anyAlive) throw std::runtime_error("every spawner has stopped: no bot left to kill");
    }
    engine.stepSeconds(11.0); // the last bodies are gone
}

double timesRealTime = 0.0;

void tenMinuteMatch(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = matchWithEightBots(1);
        auto began = std::chrono::steady_clock::now();
        engine->stepSeconds(600.0);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        timesRealTime = 600.0 / wall;
        app::MatchFigures figures = app::matchFigures(*engine, 0.0);
        state.counters["kills"] = figures.kills;
        state.counters["shots"] = double(figures.shotsFired);
        state.counters["timesRealTime"] = timesRealTime;
        engine::character::resetCharacterHooks();
    }
}
BENCHMARK(tenMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

std::map<long, double> nanosPerFrame;

void frameAfterKills(benchmark::State& state) {
    auto engine = matchWithEightBots(2);
    killBots(*engine, state.range(0));
    for (auto _ : state) engine->step();
    state.counters["kills"] = app::matchFigures(*engine, 0.0).kills;
    engine::character::resetCharacterHooks();
}
BENCHMARK(frameAfterKills)->Arg(10)->Arg(10'000)->Iterations(3000); // 50 s of the match after the kills

// The peak resident memory, in megabytes, of a child process that plays a 10,000-kill match.
double peakMegabytesOfTenThousandKills() {
    pid_t child = fork();
    if (child == 0) {
        auto engine = matchWithEightBots(3);
        killBots(*engine, 10'000);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs)
            if (run.benchmark_name().rfind("frameAfterKills/", 0) == 0)
                nanosPerFrame[std::stol(run.benchmark_name().substr(16))] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (timesRealTime > 0.0) std::cout << "ratio match-game-time/wall-time (goal >= 1000): " << timesRealTime << '\n';
    if (nanosPerFrame.count(10) && nanosPerFrame.count(10'000))
        std::cout << "ratio frame-after-10000-kills/frame-after-10 (goal <= 1.2): "
                  << nanosPerFrame[10'000] / nanosPerFrame[10] << '\n';
    double peak = peakMegabytesOfTenThousandKills();
    std::cout << "peak memory of a 10000-kill match: " << peak << " MB; ratio to 64 MB (goal <= 1): " << peak / 64.0
              << '\n';
    benchmark::Shutdown();
}
