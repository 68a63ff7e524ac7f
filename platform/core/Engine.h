// The engine: the loaded scenes and the objects kept across loads, the frame loop and the services
// that behaviours reach through Component::engine() (time, random, log, settings, device, input,
// and the services made on first use: the screens' layout, the audio).
// The lifecycle rules it keeps are written down in Behaviour.h.
#pragma once

#include "platform/core/AsyncLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/EngineLog.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ObjectName.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/core/Time.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct QuitOutcome {
    bool saved = true;
    std::string message; // empty when saved
};

struct EngineOptions {
    std::unique_ptr<SettingsStore> settings; // in memory when empty
    std::unique_ptr<Clock> clock;            // 60 simulated frames a second when empty
    std::uint64_t seed = 1;
    int asyncLoadFrames = 30; // frames a background load takes to prepare a scene
    Device device;
    std::function<void(const std::string&)> errorSink; // failures of game code; standard error when empty
    std::chrono::milliseconds saveRetryAtQuit{1500};   // how long quit() keeps trying to save
    Screen screen;                                     // the session's screen, 1920x1080 unless told
};

using TemplateBuilder = std::function<GameObject&(Engine&)>;

class Engine {
public:
    explicit Engine(SceneRegistry scenes, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Running. The first frame loads build index 0 unless a scene was loaded before.
    void loadFirstScene();
    bool started() const { return started_; }
    void step();
    void stepFrames(long frames);
    void stepSeconds(double seconds); // frames until at least this much unscaled time has passed
    // Tears the scenes down and commits the settings store, trying again for up to saveRetryAtQuit.
    // A commit that still cannot reach the disk is told in the outcome (saved false, with the keys
    // that were not saved and why), for the caller to report; a second call answers the first's.
    QuitOutcome quit();
    // Commits what was written since the last frame, as each frame's end does; a failure is
    // reported and retried at the next commit.
    void commitSettings();
    // Why the last commit failed, while no commit since has saved; none while the saves land.
    const std::optional<std::string>& saveFailure() const { return saveFailure_; }
    bool hasQuit() const { return quit_; }

    // Scenes.
    void loadScene(int buildIndex); // the current scene is replaced at the end of the frame
    void reloadScene();
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex); // empty when no scene has that build index
    // Builds a scene's objects in place of the current scene as its builder authors them, waking
    // nothing: for checks of what a scene holds. Answers false when no scene has that build index.
    bool authorScene(int buildIndex);
    Scene& activeScene() { return *activeScene_; }
    Scene& keptScene() { return keptScene_; }
    void keepAcrossLoads(GameObject& object);
    const SceneRegistry& sceneRegistry() const { return scenes_; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* find(std::string_view name) const; // active in the hierarchy only; any one when several are
    void destroy(GameObject& object);
    void destroy(GameObject& object, double delaySeconds); // in scaled game time

    // Templates: named builders that make a fresh object tree (resource load by path returns one).
    void registerTemplate(std::string name, TemplateBuilder build);
    bool hasTemplate(std::string_view name) const;
    GameObject* instantiate(std::string_view name, GameObject* parent = nullptr); // nullptr when unknown

    // Services.
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    void setFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds; }
    void setClock(std::unique_ptr<Clock> clock); // a window brings its wall clock; empty keeps the current one
    Random& random() { return random_; }
    EngineLog& log() { return log_; }
    SettingsStore& settings() { return *settings_; }
    Device& device() { return device_; }
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    void reportError(const std::string& message);
    const Screen& screen() const { return screen_; }
    void setScreen(const Screen& screen) { screen_ = screen; }

    // The service of this type, made on first use; it lives as long as the engine.
    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    // Grows whenever an object is made, moved or destroyed or gains a component, so that a service
    // that keeps a picture of the hierarchy knows when to take it again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Grows whenever an object becomes a root of a scene (made or moved there) or a root gains a
    // component: a service that looks for roots of a kind looks again only then.
    std::uint64_t rootsVersion() const { return rootsVersion_; }

private:
    friend class GameObject;
    friend class Behaviour;

    struct RunningRoutine {
        Ref<Behaviour> owner;
        Routine routine;
        long suspendedFrame = 0;
        double resumeAt = 0.0;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Lifecycle, called by GameObject and Behaviour.
    void componentAttached(Component& component);
    void hierarchyActivationChanged(GameObject& object, bool nowActive);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void wakeAndEnable(Behaviour& behaviour);
    void disable(Behaviour& behaviour);
    void queueStart(Behaviour& behaviour);
    void startRoutine(Behaviour& owner, Routine routine);
    void stopRoutines(Behaviour& owner);
    ObjectName& holdName(std::string name);
    void releaseName(ObjectName& name);
    void indexName(GameObject& object);
    void unindexName(GameObject& object);
    void forgetTreeStamp(const GameObject& object); // an object stamped once, root or not since, is going
    void treeChanged(GameObject& object); // a new hierarchy version, stamped on the object's root's tree
    std::uint32_t treeStampOf(const GameObject& root);
    template <class Hook>
    void guarded(Behaviour& behaviour, const char* hookName, Hook&& hook);

    // The frame's phases, in order.
    void advanceTime();
    void runPendingStarts();
    void runPhysicsSteps();
    void addUpdater(Behaviour& behaviour);
    void runUpdates();
    void runSteppers(std::vector<Ref<Behaviour>>& steppers, bool Behaviour::*hasStep, void (Behaviour::*hook)(),
                     const char* hookName);
    void runRoutines();
    void endOfFrame();
    void collectDueDelayedDestroys();
    void processDestroys();
    void processSceneChange();
    QuitOutcome saveAtQuit();

    void replaceScene(int buildIndex);
    void buildScene(int buildIndex);
    void destroyNow(GameObject& object);
    void runDestroyHooks(GameObject& object);
    void expireTree(GameObject& object);
    void purgeCancelledRoutines();
    void suspend(RunningRoutine& running);
    void resumeRoutine(RunningRoutine& running);
    ChildList& siblingsOf(GameObject& object);

    SceneRegistry scenes_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Clock> clock_;
    int asyncLoadFrames_;
    std::function<void(const std::string&)> errorSink_;
    std::chrono::milliseconds saveRetryAtQuit_;
    std::optional<std::string> saveFailure_; // told once, until a commit succeeds again
    Device device_;
    Screen screen_;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t rootsVersion_ = 0;
    std::unordered_map<const GameObject*, std::uint32_t> treeStamps_; // of the stamped roots
    Random random_;
    EngineLog log_;
    Input input_;
    MainThreadQueue mainThread_;
    Time time_;
    double physicsAccumulator_ = 0.0;

    // Before the scenes, so that it outlives every object.
    std::unordered_map<std::string_view, std::unique_ptr<ObjectName>, NameHash, std::equal_to<>> names_;
    Scene keptScene_{-1, "KeptAcrossLoads"};
    std::unique_ptr<Scene> activeScene_;
    int building_ = 0; // while a scene or template is being authored, no hooks run
    bool started_ = false;
    bool quit_ = false;
    bool routinesStopped_ = false; // routines were cancelled and still wait to be purged
    QuitOutcome quitOutcome_;

    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> updaters_; // in update order
    std::vector<Ref<Behaviour>> fixedUpdaters_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::optional<int> pendingLoad_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::type_index, std::unique_ptr<EngineService>> services_;
};

} // namespace engine
