// One menu frame with every shop list open against one with every list closed: the open panels
// read their equipped keys each frame, and the menu must stay within twice its closed cost.
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace {

constexpr const char* windows[] = {"KnifeShop",  "PistolShop", "RifleShop", "SkinShop",
                                   "HelmetShop", "BeardShop",  "AcessShop", "HairShop"};

std::map<bool, double> nanosPerFrame;

void menuFrame(benchmark::State& state) {
    bool open = state.range(0) != 0;
    engine::SceneRegistry scenes;
    scenes.add(0, {"Menu", [](engine::Engine& e) { scenes::buildMenuScene(e, *scenes::builtInContent()); }});
    engine::Engine game(std::move(scenes));
    game.stepFrames(2);
    engine::GameObject* shops = game.activeScene().findRoot("Canvas")->findChild("Shops");
    for (const char* window : windows) shops->findChild(window)->setActive(true); // every panel starts once
    game.stepFrames(2);
    for (const char* window : windows) shops->findChild(window)->setActive(open);
    game.stepFrames(2);
    for (auto _ : state) game.step();
    state.counters["open"] = open ? 1.0 : 0.0;
}
BENCHMARK(menuFrame)->Arg(0)->Arg(1);

struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) nanosPerFrame[run.counters.at("open") != 0.0] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (nanosPerFrame.count(false) && nanosPerFrame.count(true))
        std::cout << "ratio menu-frame-every-list-open/menu-frame-every-list-closed: "
                  << nanosPerFrame[true] / nanosPerFrame[false] << " (goal at most 2)\n";
    benchmark::Shutdown();
}
