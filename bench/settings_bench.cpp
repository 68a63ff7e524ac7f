// What the settings store costs a frame: a read against a plain hash-map lookup (at the 19
// keys of a real profile and at 60, the two alternating), and the end-of-frame commit of 20 keys to an SQLite
// profile against a bare write+fsync and an append+fdatasync, the three alternating in one
// loop so that the disk's mood of the moment weighs on each alike. Prints the ratios.
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int profileKeys = 19; // the keys a real profile holds
constexpr int manyKeys = 60;
constexpr int keysPerFrame = 20;

std::string keyName(int i) { return "PROFILE_KEY_" + std::to_string(i); }

struct ScratchDir {
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "arena-settings-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One iteration: a thousand reads of a key from the store, then a thousand from a plain hash map
// holding the same keys, each block timed on its own, so that a busy moment weighs on both alike.
void readAgainstHashMap(benchmark::State& state) {
    constexpr int reads = 1000;
    const int keys = static_cast<int>(state.range(0));
    engine::SettingsStore store;
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < keys; ++i) {
        store.setInt(keyName(i), i);
        map.emplace(keyName(i), i);
    }
    store.commit();
    const std::string key = keyName(keys / 2);
    Clock::duration inStore{}, inMap{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < reads; ++i) benchmark::DoNotOptimize(store.getInt(key));
        auto middle = Clock::now();
        for (int i = 0; i < reads; ++i) {
            auto found = map.find(key);
            benchmark::DoNotOptimize(found == map.end() ? 0 : found->second);
        }
        inMap += Clock::now() - middle;
        inStore += middle - start;
    }
    const double n = static_cast<double>(state.iterations()) * reads;
    state.counters["store_ns"] = secondsOf(inStore) / n * 1e9;
    state.counters["map_ns"] = secondsOf(inMap) / n * 1e9;
    state.counters["store/map " + std::to_string(keys)] = secondsOf(inStore) / secondsOf(inMap);
}
BENCHMARK(readAgainstHashMap)->Name("read-vs-hash-map")->Arg(profileKeys)->Arg(manyKeys)->MinTime(0.5);

int openScratch(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    return fd;
}

// One iteration: a frame's commit of 20 keys, a write+fsync of as many bytes in place, and an
// append+fdatasync of as many bytes; each is timed on its own.
void commitAgainstSync(benchmark::State& state) {
    ScratchDir dir;
    std::ostringstream messages;
    engine::SettingsStore store(engine::openSqliteSettings(dir.path / "profile.sqlite", messages));
    std::vector<std::string> keys;
    for (int i = 0; i < manyKeys; ++i) keys.push_back(keyName(i));
    for (const std::string& key : keys) store.setInt(key, 0);
    store.commit();
    const int inPlace = openScratch(dir.path / "in-place.bin");
    const int appended = openScratch(dir.path / "appended.bin");
    const std::string payload(keysPerFrame * 16, 'x');
    Clock::duration commit{}, fsync{}, append{};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        auto start = Clock::now();
        for (int i = 0; i < keysPerFrame; ++i) store.setInt(keys[static_cast<std::size_t>(i)], frame);
        store.commit();
        auto end = Clock::now();
        commit += end - start;

        start = end;
        if (::pwrite(inPlace, payload.data(), payload.size(), 0) != static_cast<ssize_t>(payload.size())) std::abort();
        if (::fsync(inPlace) != 0) std::abort();
        end = Clock::now();
        fsync += end - start;

        start = end;
        if (::write(appended, payload.data(), payload.size()) != static_cast<ssize_t>(payload.size())) std::abort();
        if (::fdatasync(appended) != 0) std::abort();
        append += Clock::now() - start;
    }
    ::close(inPlace);
    ::close(appended);
    const double n = static_cast<double>(state.iterations());
    state.counters["commit_us"] = secondsOf(commit) / n * 1e6;
    state.counters["fsync_us"] = secondsOf(fsync) / n * 1e6;
    state.counters["append_fdatasync_us"] = secondsOf(append) / n * 1e6;
    state.counters["commit/fsync"] = secondsOf(commit) / secondsOf(fsync);
    state.counters["commit/append"] = secondsOf(commit) / secondsOf(append);
}
BENCHMARK(commitAgainstSync)->Name("commit-20-keys-vs-sync")->MinTime(3.0)->UseRealTime();

// Keeps each benchmark's counters while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> counters;
};

void printCounter(const CollectingReporter& reporter, const std::string& name, const std::string& label) {
    if (auto found = reporter.counters.find(name); found != reporter.counters.end())
        std::cout << "ratio " << label << ": " << found->second << "\n";
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int keys : {profileKeys, manyKeys})
        printCounter(reporter, "store/map " + std::to_string(keys),
                     "store-read / hash-map-read at " + std::to_string(keys) + " keys (alternating)" +
                         (keys == manyKeys ? " (goal <= 0.5)" : ""));
    printCounter(reporter, "commit/fsync", "commit-20-keys / write+fsync (alternating) (goal <= 1.5)");
    printCounter(reporter, "commit/append", "commit-20-keys / append+fdatasync (alternating)");
    return 0;
}
