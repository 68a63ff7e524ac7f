// What the settings store costs a frame: a read against a plain hash-map lookup, and
// the end-of-frame commit of 20 keys to an SQLite profile against a bare write+fsync.
// Prints the two ratios after the benchmarks.
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettings.h"

#include <benchmark/benchmark.h>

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

constexpr int storedKeys = 60;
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

void storeRead(benchmark::State& state) {
    engine::SettingsStore store;
    for (int i = 0; i < storedKeys; ++i) store.setInt(keyName(i), i);
    store.commit();
    const std::string key = keyName(storedKeys / 2);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key));
}
BENCHMARK(storeRead)->Name("store-read")->MinTime(0.3);

void hashMapRead(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < storedKeys; ++i) map.emplace(keyName(i), i);
    const std::string key = keyName(storedKeys / 2);
    for (auto _ : state) {
        auto found = map.find(key);
        benchmark::DoNotOptimize(found == map.end() ? 0 : found->second);
    }
}
BENCHMARK(hashMapRead)->Name("hash-map-read")->MinTime(0.3);

void commitTwentyKeys(benchmark::State& state) {
    ScratchDir dir;
    std::ostringstream messages;
    engine::SettingsStore store(engine::openSqliteSettings(dir.path / "profile.sqlite", messages));
    std::vector<std::string> keys;
    for (int i = 0; i < storedKeys; ++i) keys.push_back(keyName(i));
    for (const std::string& key : keys) store.setInt(key, 0);
    store.commit();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < keysPerFrame; ++i) store.setInt(keys[static_cast<std::size_t>(i)], frame);
        store.commit();
    }
}
BENCHMARK(commitTwentyKeys)->Name("commit-20-keys")->MinTime(1.0)->UseRealTime();

void writeAndFsync(benchmark::State& state) {
    ScratchDir dir;
    const fs::path file = dir.path / "small.bin";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    const std::string payload(keysPerFrame * 16, 'x');
    for (auto _ : state) {
        if (::pwrite(fd, payload.data(), payload.size(), 0) != static_cast<ssize_t>(payload.size())) std::abort();
        if (::fsync(fd) != 0) std::abort();
    }
    ::close(fd);
}
BENCHMARK(writeAndFsync)->Name("fsync")->MinTime(1.0)->UseRealTime();

// Keeps each benchmark's time per iteration while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanosPerIteration[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanosPerIteration;
};

void printRatio(const CollectingReporter& reporter, const std::string& top, const std::string& bottom) {
    const auto a = reporter.nanosPerIteration.find(top);
    const auto b = reporter.nanosPerIteration.find(bottom);
    if (a == reporter.nanosPerIteration.end() || b == reporter.nanosPerIteration.end() || b->second <= 0) return;
    std::cout << "ratio " << top << "/" << bottom << ": " << a->second / b->second << "\n";
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter, "store-read", "hash-map-read");
    printRatio(reporter, "commit-20-keys", "fsync");
    return 0;
}
