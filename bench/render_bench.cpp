// The window's frame of a match, drawn off screen by Mesa's software renderer (llvmpipe) through the
// same OpenGL path as on screen: eight bots at 1280x720 and at 1920x1080, and a crowd of 128 bots at
// 1280x720; the 1280x720 frame against the headless frame of the same match; and whether the
// window's memory stays put over many drawn frames.
// Prints each drawn frame's time (goals: 16.7 ms, 60 frames a second, with eight bots; 33 ms, 30
// frames a second, with 128), the ratio to a headless frame, and the resident memory's growth over
// 1,200 drawn frames. LP_NUM_THREADS=4 in the environment gives llvmpipe four threads.
#include "app/MatchRun.h"
#include "app/window/GameWindow.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int botsInMatch = 8;

// The beginner room with `bots` bots; the player never dies and plays by its autoplay brain.
std::unique_ptr<engine::Engine> matchWithBots(int bots) {
    auto content = std::make_shared<scenes::GameContent>(*scenes::builtInContent());
    content->rooms[0].bots.count = bots;
    auto engine = std::make_unique<engine::Engine>(scenes::gameScenes(content));
    engine->stepSeconds(2.0);
    engine->settings().setInt("ROOM", 0);
    engine->loadScene(content->rooms[0].scene);
    engine->stepFrames(3);
    auto& health = *engine->find("Player")->getComponent<engine::character::Health>();
    health.maxHealth = health.health = 1e30f;
    app::switchOnAutoplay(*engine);
    engine->stepSeconds(3.0); // the fight is on
    return engine;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

std::unique_ptr<engine::Engine> matchWithEightBots() { return matchWithBots(botsInMatch); }

using FrameKind = std::tuple<int, int, int>; // width, height, bots
double headlessMillis = 0.0, growthMegabytes = 0.0;
struct FrameTimes {
    double wall = 0.0, processor = 0.0; // milliseconds; the processor's over all of the driver's threads
};
std::map<FrameKind, FrameTimes> drawnMillis;

void headlessFrame(benchmark::State& state) {
    auto engine = matchWithEightBots();
    for (auto _ : state) engine->step();
    engine::character::resetCharacterHooks();
}
BENCHMARK(headlessFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Arguments: width, height, bots.
void drawnFrame(benchmark::State& state) {
    auto engine = matchWithBots(int(state.range(2)));
    app::GameWindow window(*engine, {.offscreen = true, .width = int(state.range(0)), .height = int(state.range(1)), .renderScale = std::nullopt});
    for (int warm = 0; warm < 10; ++warm) window.frame(true);
    for (auto _ : state) window.frame(true);
    state.counters["width"] = double(state.range(0));
    state.counters["height"] = double(state.range(1));
    state.counters["bots"] = double(state.range(2));
    engine::character::resetCharacterHooks();
}
BENCHMARK(drawnFrame)
    ->Args({1280, 720, botsInMatch})
    ->Args({1920, 1080, botsInMatch})
    ->Args({1280, 720, 128})
    ->ArgNames({"width", "height", "bots"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// Memory after 1,200 more drawn frames against after the first 200.
void memoryOverDrawnFrames(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = matchWithEightBots();
        app::GameWindow window(*engine, {.offscreen = true, .width = 1280, .height = 720, .renderScale = std::nullopt});
        for (int frame = 0; frame < 200; ++frame) window.frame(true);
        double before = residentMegabytes();
        for (int frame = 0; frame < 1200; ++frame) window.frame(true);
        growthMegabytes = residentMegabytes() - before;
        state.counters["growthMB"] = growthMegabytes;
        engine::character::resetCharacterHooks();
    }
}
BENCHMARK(memoryOverDrawnFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

class Collect : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            double millis = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e-3 : 1.0);
            if (run.benchmark_name().rfind("headlessFrame", 0) == 0) headlessMillis = millis;
            if (run.benchmark_name().rfind("drawnFrame", 0) == 0)
                drawnMillis[{int(run.counters.at("width")), int(run.counters.at("height")),
                             int(run.counters.at("bots"))}] = {millis, run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [kind, times] : drawnMillis) {
        auto [width, height, bots] = kind;
        std::cout << "drawn " << width << "x" << height << " frame with " << bots << " bots: " << times.wall
                  << " ms, " << 1000.0 / times.wall << " frames a second (goal: under "
                  << (bots > botsInMatch ? "33" : "16.7") << " ms); processor time " << times.processor
                  << " ms over all threads\n";
    }
    auto small = drawnMillis.find({1280, 720, botsInMatch});
    if (small != drawnMillis.end() && headlessMillis > 0.0)
        std::cout << "ratio drawn frame / headless frame: " << small->second.wall / headlessMillis << " (headless "
                  << headlessMillis << " ms)\n";
    std::cout << "resident memory growth over 1200 drawn frames: " << growthMegabytes << " MB\n";
    benchmark::Shutdown();
}
