// What removing scene objects costs as scenes grow: tearing down 1,000 and 100,000 root objects,
// and a frame that destroys the 10 oldest objects and creates 10 new ones among 1,000 and 100,000.
// Prints, for each, the cost per object at 100,000 against the cost at 1,000 (1 is linear). Costs are
// the main thread's processor time, so that other work on a busy machine does not count.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <deque>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr long small = 1'000;
constexpr long large = 100'000;
constexpr long churnPerFrame = 10;

// Wakes, enables, starts, disables and is destroyed like any behaviour, with no frame step.
class Crate : public engine::Behaviour {};

engine::GameObject& makeCrate(engine::Engine& engine) {
    auto& crate = engine.createObject("Crate"); // one name for all: the name index's worst case
    crate.addComponent<Crate>();
    return crate;
}

engine::SceneRegistry crates(long count) {
    engine::SceneRegistry scenes;
    scenes.add(0, {"Crates", [count](engine::Engine& e) {
                       for (long i = 0; i < count; ++i) makeCrate(e);
                   }});
    return scenes;
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void teardown(benchmark::State& state) {
    long count = state.range(0);
    for (auto _ : state) {
        engine::Engine engine(crates(count));
        engine.step();
        double began = threadSeconds();
        engine.quit();
        state.SetIterationTime(threadSeconds() - began);
    }
    state.counters["objects"] = double(count);
    state.counters["perObject"] = double(count);
}
BENCHMARK(teardown)->Arg(small)->Arg(large)->UseManualTime()->Unit(benchmark::kMicrosecond);

void churn(benchmark::State& state) {
    long count = state.range(0);
    engine::Engine engine(crates(count));
    engine.step();
    std::deque<engine::GameObject*> oldestFirst;
    for (auto& root : engine.activeScene().roots()) oldestFirst.push_back(root.get());
    for (auto _ : state) {
        for (long i = 0; i < churnPerFrame; ++i) {
            engine.destroy(*oldestFirst.front());
            oldestFirst.pop_front();
            oldestFirst.push_back(&makeCrate(engine));
        }
        engine.step();
    }
    state.counters["objects"] = double(count);
    state.counters["perObject"] = double(churnPerFrame);
}
BENCHMARK(churn)->Arg(small)->Arg(large)->Unit(benchmark::kMicrosecond);

// Nanoseconds per object, by benchmark and scene size.
std::map<std::string, std::map<long, double>> perObject;

struct Collect : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) {
            // reported in microseconds; the manual time of a teardown is processor time too
            bool manual = run.run_name.time_type == "manual_time";
            double micros = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            double nanos = micros * 1e3;
            perObject[run.run_name.function_name][long(run.counters.at("objects"))] =
                nanos / run.counters.at("perObject");
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto& [name, bySize] : perObject)
        if (bySize.count(small) && bySize.count(large))
            std::cout << "ratio " << name << "-per-object-" << large << "/" << small << ": "
                      << bySize[large] / bySize[small] << '\n';
    benchmark::Shutdown();
}
