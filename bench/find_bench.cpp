// Find by name in a scene of 10 objects and in one of 100,000: the index keeps the two close.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace {

// Keyed by object count: Collect fills it as results are reported, and main reads it once the
// benchmarks have run.
std::map<long, double> nanosPerFind;

void findByName(benchmark::State& state) {
    long objects = state.range(0);
    engine::SceneRegistry scenes;
    scenes.add(0, {"Crowd", [objects](engine::Engine& e) {
                       auto& crowd = e.createObject("Crowd");
                       for (long i = 1; i < objects; ++i) e.createObject("Bot" + std::to_string(i), &crowd);
                   }});
    engine::Engine engine(std::move(scenes));
    engine.loadFirstScene();
    // Bots are numbered from 1 to objects - 1, the crowd root making up the total, so the middle
    // name exists at both sizes: Bot5 of 10, Bot50000 of 100,000.
    std::string wanted = "Bot" + std::to_string(objects / 2);
    for (auto _ : state) benchmark::DoNotOptimize(engine.find(wanted));
    state.counters["objects"] = double(objects);
}
BENCHMARK(findByName)->Arg(10)->Arg(100'000);

struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The key comes from the counter findByName sets; at() throws for a run without it. Times
        // are in nanoseconds, the library's default unit.
        for (auto& run : runs) nanosPerFind[long(run.counters.at("objects"))] = run.GetAdjustedCPUTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filtered run may leave out a size; without this check operator[] would insert a zero and
    // spoil the ratio.
    if (nanosPerFind.count(10) && nanosPerFind.count(100'000))
        std::cout << "ratio find-100000-objects/find-10-objects: " << nanosPerFind[100'000] / nanosPerFind[10] << '\n';
    benchmark::Shutdown();
}
