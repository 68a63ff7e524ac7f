// A whole match of the game: the play scene with its controller, spawners and the game's hooks,
// the profile paid at every kill. The number of bots stays fixed: the game replaces a bot the player
// kills, and the harness replaces one killed by anything else (another bot's stray shot, the fire).
// Prints how many times faster than real time a ten-minute match with eight bots simulates, the cost
// of a frame after 10,000 kills by the player against one after 10, the peak memory of a 10,000-kill
// match (measured in a fresh process of its own, against 24 MB), the wall time per simulated second
// at 8, 32, 128, 512 and 1,024 bots with the cost per bot at 512 and at 1,024 against that at 8
// (timed in turns), and a shot's ray cast through the arena beside the collision library's bare ray
// over the same boxes and body parts. Then the match beside its bare work (bare_match.h): each
// simulated second of a match at 8, 128, 512 and 1,024 bots is logged and timed, and the same work is
// timed again with the two libraries alone, in turns; and the memory a bot takes at 1,024 bots.
#include "app/MatchRun.h"
#include "bare_match.h"
#include "match/MatchCharacter.h"
#include "match/SpawnBots.h"
#include "platform/character/Arena.h"
#include "platform/character/BodyPart.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "platform/character/StaticBox.h"
#include "platform/core/Engine.h"
#include "platform/core/WorldTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/content/GameContent.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <iostream>
#include <map>
#include <memory>

namespace {

namespace character = engine::character;

constexpr int botsInMatch = 8;
constexpr int framesBetweenKills = 10; // a kill every sixth of a second: bodies never pile up past ~60

// Wraps the game's death hook: a bot that dies by anything but the player is replaced by its spawner
// at once, as the game does after the player's kills, so the match keeps its number of bots.
void replaceEveryDeadBot() {
    auto gameHook = character::characterHooks().death;
    character::characterHooks().death = [gameHook](character::Health& health, const std::string& attacker) {
        if (gameHook) gameHook(health, attacker);
        if (attacker == "Player") return;
        auto* fields = health.gameObject().getComponentInParent<match::MatchCharacter>();
        if (fields && fields->AI_Inteligent && fields->SpawnPoint) fields->SpawnPoint->Spawn();
    };
}

// The beginner room with `bots` bots; the player never dies, so the match goes on as long as asked.
std::unique_ptr<engine::Engine> matchWithBots(int bots, std::uint64_t seed) {
    auto content = std::make_shared<scenes::GameContent>(*scenes::builtInContent());
    content->rooms[0].bots.count = bots;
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
    replaceEveryDeadBot();
    return engine;
}

std::unique_ptr<engine::Engine> matchWithEightBots(std::uint64_t seed) { return matchWithBots(botsInMatch, seed); }

int livingBots(engine::Engine& engine) {
    int living = 0;
    for (auto& each : character::Arena::of(engine)->characters())
        if (each && each->alive() && each->gameObject().name() != "Player") ++living;
    return living;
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

std::map<int, double> wallMillisPerSecond; // bots -> wall milliseconds per simulated second

double wallSecondsOf(engine::Engine& engine, double simulated) {
    auto began = std::chrono::steady_clock::now();
    engine.stepSeconds(simulated);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// A match held at a number of bots: two seconds to settle, then each simulated second timed on its
// own; the median second counts, so that a moment when the machine is busy elsewhere weighs little.
void heldMatch(benchmark::State& state) {
    const int bots = int(state.range(0));
    const int seconds = bots >= 128 ? 15 : 41;
    for (auto _ : state) {
        auto engine = matchWithBots(bots, 4);
        engine->stepSeconds(2.0);
        std::vector<double> walls;
        for (int second = 0; second < seconds; ++second) walls.push_back(wallSecondsOf(*engine, 1.0));
        wallMillisPerSecond[bots] = median(walls) * 1000.0;
        state.counters["living"] = livingBots(*engine);
        state.counters["shots"] = double(app::matchFigures(*engine, 0.0).shotsFired);
        state.counters["msPerSimSecond"] = wallMillisPerSecond[bots];
        engine::character::resetCharacterHooks();
    }
}
BENCHMARK(heldMatch)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(1);

std::map<int, double> perBotRatio; // bots -> the cost per bot against that at 8

// The cost per bot at 512 and at 1,024 bots against that at 8, the three matches taking turns: a
// round times four simulated seconds of the small one and one of each large one, back to back, so
// that a spell when the machine is busy elsewhere weighs on all alike. The median round's ratios count.
void perBotCost(benchmark::State& state) {
    constexpr int rounds = 15;
    constexpr int largeBots[] = {512, 1024};
    for (auto _ : state) {
        auto small = matchWithBots(8, 4);
        small->stepSeconds(2.0);
        std::vector<std::unique_ptr<engine::Engine>> large;
        for (int bots : largeBots) { // the scene's hooks are installed again, the harness's once
            large.push_back(matchWithBots(bots, 4));
            large.back()->stepSeconds(2.0);
        }
        std::vector<double> smallWalls;
        std::map<int, std::vector<double>> largeWalls, ratios;
        for (int round = 0; round < rounds; ++round) {
            smallWalls.push_back(wallSecondsOf(*small, 4.0) / 4.0);
            for (std::size_t i = 0; i < large.size(); ++i) {
                int bots = largeBots[i];
                largeWalls[bots].push_back(wallSecondsOf(*large[i], 1.0));
                ratios[bots].push_back((largeWalls[bots].back() / bots) / (smallWalls.back() / 8.0));
            }
        }
        wallMillisPerSecond[8] = median(smallWalls) * 1000.0;
        for (std::size_t i = 0; i < large.size(); ++i) {
            int bots = largeBots[i];
            wallMillisPerSecond[bots] = median(largeWalls[bots]) * 1000.0;
            perBotRatio[bots] = median(ratios[bots]);
            state.counters["living" + std::to_string(bots)] = livingBots(*large[i]);
            state.counters["ratio" + std::to_string(bots)] = perBotRatio[bots];
        }
        engine::character::resetCharacterHooks();
    }
}
BENCHMARK(perBotCost)->Unit(benchmark::kMillisecond)->Iterations(1);

// The arena's boxes and its living characters' body parts, copied into a world of the collision
// library's own; a ray there skips the shooter's parts, as the arena's does.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BareWorld(engine::Engine& engine) {
        for (auto& root : engine.activeScene().roots()) {
            for (auto* box : root->getComponentsInChildren<character::StaticBox>()) {
                glm::mat4 placed = engine::worldMatrix(box->gameObject());
                glm::vec3 look = glm::quat_cast(placed) * glm::vec3(0.0f, 0.0f, -1.0f);
                float yaw = std::atan2(-look.x, -look.z);
                add(std::make_unique<btBoxShape>(bt(box->halfExtents)), glm::vec3(placed[3]), yaw, nullptr);
            }
            for (auto* part : root->getComponentsInChildren<character::BodyPart>()) {
                auto* owner = part->gameObject().getComponentInParent<character::Character>();
                if (!owner || !owner->alive()) continue;
                add(std::make_unique<btCapsuleShape>(part->radius, 2.0f * part->halfHeight),
                    engine::worldPosition(part->gameObject()), 0.0f, owner);
            }
        }
    }
    ~BareWorld() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    static btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    void add(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at, float yaw, character::Character* owner) {
        auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
        object->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), yaw), bt(at)));
        object->setCollisionShape(shape.get());
        object->setUserPointer(owner);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
    }
    struct SkipShooter : btCollisionWorld::ClosestRayResultCallback {
        SkipShooter(const btVector3& from, const btVector3& to, const void* shooter)
            : ClosestRayResultCallback(from, to), shooter_(shooter) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object->getUserPointer() != shooter_ && ClosestRayResultCallback::needsCollision(proxy);
        }
        const void* shooter_;
    };
    bool cast(const glm::vec3& from, const glm::vec3& to, const void* shooter) {
        SkipShooter callback(bt(from), bt(to), shooter);
        world.rayTest(bt(from), bt(to), callback);
        return callback.hasHit();
    }
};

struct ShotLine {
    character::Character* shooter;
    glm::vec3 from, to;
};

// A shot of every living bot at another one, over 60 units as a rifle reaches.
std::vector<ShotLine> shotLines(engine::Engine& engine) {
    std::vector<character::Character*> living;
    for (auto& each : character::Arena::of(engine)->characters())
        if (each && each->alive()) living.push_back(each.get());
    std::vector<ShotLine> lines;
    for (std::size_t i = 0; i < living.size(); ++i) {
        character::Character* target = living[(i * 7 + 3) % living.size()];
        if (target == living[i]) continue;
        glm::vec3 from = living[i]->eyePosition();
        glm::vec3 line = target->aimPoint() - from;
        if (glm::length(line) < 1e-3f) continue;
        lines.push_back({living[i], from, from + glm::normalize(line) * 60.0f});
    }
    return lines;
}

double shotNanos = 0.0, bareRayNanos = 0.0;

// The 128-bot match stands still while the same shot lines are cast through the arena and through
// the collision library's own world; each pass of the lines is one iteration.
void shotAgainstBareRay(benchmark::State& state) {
    auto engine = matchWithBots(128, 5);
    engine->stepSeconds(3.0);
    std::vector<ShotLine> lines = shotLines(*engine);
    character::Arena& arena = *character::Arena::of(*engine);
    BareWorld bare(*engine);
    using Clock = std::chrono::steady_clock;
    Clock::duration shots{}, rays{};
    long hits = 0, bareHits = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (auto& line : lines) hits += arena.raycast(line.from, line.to, line.shooter).hit;
        auto middle = Clock::now();
        for (auto& line : lines) bareHits += bare.cast(line.from, line.to, line.shooter);
        rays += Clock::now() - middle;
        shots += middle - start;
    }
    double count = double(state.iterations()) * double(lines.size());
    shotNanos = std::chrono::duration<double, std::nano>(shots).count() / count;
    bareRayNanos = std::chrono::duration<double, std::nano>(rays).count() / count;
    state.counters["lines"] = double(lines.size());
    state.counters["hitsAgree"] = hits == bareHits;
    engine::character::resetCharacterHooks();
}
BENCHMARK(shotAgainstBareRay)->Unit(benchmark::kMillisecond)->MinTime(1.0);

struct BareFigures {
    double ratio = 0.0; // the match's time over the bare work's, the median round's
    double matchMillis = 0.0, bareMillis = 0.0; // per simulated second, the median rounds'
    engine::character::ArenaWork perSecond;     // the work counted, per simulated second
};
std::map<int, BareFigures> bareFigures; // bots -> figures

// A match held at a number of bots beside its bare work: in each round a stretch of the match is
// logged and timed, then the same work is timed with the libraries alone, so that a spell when the
// machine is busy elsewhere weighs on both alike. The median round's ratio counts.
void matchBesideBareWork(benchmark::State& state) {
    const int bots = int(state.range(0));
    const double stretch = bots < 128 ? 4.0 : 1.0; // simulated seconds a round
    const int rounds = bots < 512 ? 11 : 7;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto engine = matchWithBots(bots, 4);
        engine->stepSeconds(2.0);
        character::Arena& arena = *character::Arena::of(*engine);
        bare::BareMatch bareWork(*engine);
        std::vector<character::ArenaWork::Piece> log;
        std::vector<double> ratios, matchWalls, bareWalls;
        character::ArenaWork before = arena.work;
        for (int round = 0; round < rounds; ++round) {
            bareWork.standLike(*engine);
            log.clear();
            arena.work.log = &log;
            double matchWall = wallSecondsOf(*engine, stretch);
            arena.work.log = nullptr;
            bareWork.take(log);
            auto began = Clock::now();
            bareWork.replay();
            double bareWall = std::chrono::duration<double>(Clock::now() - began).count();
            ratios.push_back(matchWall / bareWall);
            matchWalls.push_back(matchWall / stretch * 1000.0);
            bareWalls.push_back(bareWall / stretch * 1000.0);
        }
        BareFigures& figures = bareFigures[bots];
        figures.ratio = median(ratios);
        figures.matchMillis = median(matchWalls);
        figures.bareMillis = median(bareWalls);
        const double seconds = stretch * rounds;
        auto rate = [&](long now, long then) { return long(double(now - then) / seconds); };
        figures.perSecond.sightRays = rate(arena.work.sightRays, before.sightRays);
        figures.perSecond.shotRays = rate(arena.work.shotRays, before.shotRays);
        figures.perSecond.paths = rate(arena.work.paths, before.paths);
        figures.perSecond.motorMoves = rate(arena.work.motorMoves, before.motorMoves);
        figures.perSecond.partMoves = rate(arena.work.partMoves, before.partMoves);
        figures.perSecond.crowdVisits = rate(arena.work.crowdVisits, before.crowdVisits);
        state.counters["living"] = livingBots(*engine);
        state.counters["ratio"] = figures.ratio;
        engine::character::resetCharacterHooks();
    }
}
BENCHMARK(matchBesideBareWork)->Arg(8)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr const char* matchAloneFlag = "--match-alone";
constexpr int botsForMemory = 1024;

// Plays ten seconds of a match with `bots` bots and prints the process's peak resident memory in kilobytes.
int playMatchAlone(int bots) {
    auto engine = matchWithBots(bots, 4);
    engine->stepSeconds(10.0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::cout << std::stol(line.substr(6)) << '\n';
            return 0;
        }
    return 1;
}

constexpr const char* tenThousandKillsFlag = "--ten-thousand-kills-alone";

// Plays a 10,000-kill match and prints the process's peak resident memory in kilobytes. The peak is
// the image's own (VmHWM): the rusage of a process counts the memory of the one it was started from.
int playTenThousandKillsAlone() {
    auto engine = matchWithEightBots(3);
    killBots(*engine, 10'000);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::cout << std::stol(line.substr(6)) << '\n';
            return 0;
        }
    return 1;
}

// The peak resident memory, in kilobytes, of a fresh process of this program (started anew, not a
// fork, so nothing the benchmarks before it allocated counts) started with these arguments.
double peakKilobytesAlone(std::vector<std::string> arguments) {
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    int out[2];
    if (error || ::pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args{const_cast<char*>(self.c_str())};
    for (std::string& each : arguments) args.push_back(each.data());
    args.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char chunk[256];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) said.append(chunk, std::size_t(got));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        said.empty())
        return -1.0;
    return std::stod(said);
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
    if (argc == 2 && std::string(argv[1]) == tenThousandKillsFlag) return playTenThousandKillsAlone();
    if (argc == 3 && std::string(argv[1]) == matchAloneFlag) return playMatchAlone(std::stoi(argv[2]));
    bool everything = true; // a filtered run (while profiling one benchmark) skips the memory child
    for (int i = 1; i < argc; ++i) everything = everything && std::string(argv[i]).rfind("--benchmark_filter", 0) != 0;
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (timesRealTime > 0.0) std::cout << "ratio match-game-time/wall-time (goal >= 1000): " << timesRealTime << '\n';
    if (nanosPerFrame.count(10) && nanosPerFrame.count(10'000))
        std::cout << "ratio frame-after-10000-kills/frame-after-10 (goal <= 1.2): "
                  << nanosPerFrame[10'000] / nanosPerFrame[10] << '\n';
    if (everything) {
        double peak = peakKilobytesAlone({tenThousandKillsFlag}) / 1024.0;
        std::cout << "peak memory of a 10000-kill match, in a process of its own: " << peak << " MB (goal <= 24)\n";
    }
    for (auto [bots, millis] : wallMillisPerSecond)
        std::cout << bots << " bots: " << millis << " ms wall per simulated second" << (bots == 512 ? " (goal <= 140)" : "")
                  << '\n';
    for (auto [bots, ratio] : perBotRatio)
        std::cout << "per-bot cost " << bots << " bots / 8 bots: " << ratio << " (goal <= 1.5; measured in turns)\n";
    if (bareRayNanos > 0.0)
        std::cout << "shot in the arena: " << shotNanos / 1000.0 << " us; the collision library's bare ray: "
                  << bareRayNanos / 1000.0 << " us; ratio (goal <= 1.3): " << shotNanos / bareRayNanos << '\n';
    for (auto& [bots, figures] : bareFigures) {
        const auto& work = figures.perSecond;
        std::cout << "match / bare work at " << bots << " bots: " << figures.ratio << " (goal <= 1.25; "
                  << figures.matchMillis << " against " << figures.bareMillis
                  << " ms a simulated second, in turns; a second: " << work.sightRays << " sight rays, " << work.shotRays << " shots, " << work.paths << " paths, "
                  << work.motorMoves << " motor moves visiting " << work.crowdVisits << " neighbours, "
                  << work.partMoves << " body-part moves)\n";
    }
    if (!bareFigures.empty())
        std::cout << "the bare work leaves out " << bare::BareMatch::leftOut() << '\n';
    if (everything) {
        double crowded = peakKilobytesAlone({matchAloneFlag, std::to_string(botsForMemory)});
        double empty = peakKilobytesAlone({matchAloneFlag, "0"});
        std::cout << "memory a bot at " << botsForMemory << " bots: " << (crowded - empty) / botsForMemory
                  << " KB (peak " << crowded / 1024.0 << " MB against an empty match's " << empty / 1024.0
                  << " MB, each in a process of its own; goal <= 30)\n";
    }
    benchmark::Shutdown();
}
