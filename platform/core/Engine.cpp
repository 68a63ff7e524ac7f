/*
 * Drives a game of scenes and objects one step() at a time: time moves, queued starts run, then
 * fixed steps, updates, posted work and routines, and last the destroys, scene change and settings
 * commit of the frame's end. Hooks run through guarded(), which turns a std::exception into a
 * report so that the frame goes on. The queues and lists hold Ref handles, which read as empty
 * once expireTree() has passed over an object, so entries may outlive what they name. While
 * building_ is above zero, attaching, activating or enabling something runs no hook; the tree is
 * woken in one pass afterwards.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

// "COINS, LEVEL" for a message, at most a screenful of keys.
std::string keyList(const std::vector<std::string>& keys) {
    // With 23 keys the list names the first 20 and ends in " and 3 more".
    constexpr std::size_t shown = 20;
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < shown; ++i) list += (i ? ", " : "") + keys[i];
    if (keys.size() > shown) list += " and " + std::to_string(keys.size() - shown) + " more";
    return (keys.size() == 1 ? "the setting " : "the settings ") + list;
}

// Counts one scene or template being authored for as long as it lives, also when the builder throws.
class Authoring {
public:
    // Nesting adds up: a template made inside a scene builder takes the count from 1 to 2 and back
    // to 1, so attaching a component still wakes nothing until the builder returns.
    explicit Authoring(int& count) : count_(count) { ++count_; }
    ~Authoring() { --count_; }
    Authoring(const Authoring&) = delete;
    Authoring& operator=(const Authoring&) = delete;

private:
    int& count_;
};
} // namespace

// The placeholder scene, index -1 and no name, keeps activeScene_ from being null before the first
// load. A background load takes at least one frame, whatever the options say.
Engine::Engine(SceneRegistry scenes, EngineOptions options)
    : scenes_(std::move(scenes)), settings_(std::move(options.settings)), clock_(std::move(options.clock)),
      asyncLoadFrames_(std::max(1, options.asyncLoadFrames)), errorSink_(std::move(options.errorSink)),
      saveRetryAtQuit_(options.saveRetryAtQuit), device_(std::move(options.device)), screen_(options.screen),
      random_(options.seed),
      activeScene_(std::make_unique<Scene>(-1, "")) {
    // Both pointers are dereferenced without a check from here on, so neither may stay empty.
    if (!settings_) settings_ = std::make_unique<SettingsStore>();
    if (!clock_) clock_ = std::make_unique<SimulatedClock>();
}

// Whoever calls quit() tells its outcome; an engine that was never asked tells it here.
Engine::~Engine() {
    // Read before quit() sets the flag, or the outcome would look as if someone had already
    // received it.
    const bool askedBefore = quit_;
    try {
        const QuitOutcome outcome = quit();
        if (!askedBefore && !outcome.saved) reportError(outcome.message);
    } catch (const std::exception& failure) {
        // An exception that leaves a destructor ends the program, so a failure here becomes a
        // report.
        reportError(std::string("while quitting: ") + failure.what());
    }
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

void Engine::reportError(const std::string& message) {
    if (errorSink_) errorSink_(message);
    else std::cerr << "arena: " << message << '\n';
}

// ---- running ---------------------------------------------------------------------------------------

void Engine::loadFirstScene() {
    // The flag is set before the scene is built, so a hook or builder that calls this again does
    // not load scene 0 a second time.
    if (started_) return;
    started_ = true;
    replaceScene(0);
}

// The order is a contract: a behaviour's start() comes before its first update, and routines see
// what this frame's updates did. Input is closed only after the updates, the posted work and the
// routines have run.
void Engine::step() {
    loadFirstScene();
    advanceTime();
    runPendingStarts();
    runPhysicsSteps();
    runUpdates();
    mainThread_.drain();
    runRoutines();
    input_.endFrame();
    // Counted before endOfFrame(), which may put another scene in place; the frame belongs to the
    // scene that ran it.
    activeScene_->framesRun_++;
    endOfFrame();
    for (auto& [type, service] : services_) service->afterFrame();
}

void Engine::stepFrames(long frames) {
    for (long i = 0; i < frames; ++i) step();
}

// Runs one frame even for zero or negative seconds. At 60 frames a second, 0.5 takes 30 frames;
// timeEpsilon keeps a sum that rounds just short from costing a 31st. The clock has to move
// forward for the loop to end.
void Engine::stepSeconds(double seconds) {
    double until = time_.unscaledTime + seconds - timeEpsilon;
    do step();
    while (time_.unscaledTime < until);
}

QuitOutcome Engine::quit() {
    if (quit_) return quitOutcome_;
    // Set before the teardown, so a hook that calls quit() from onDisable or onDestroy returns at
    // once instead of starting a second one.
    quit_ = true;
    mainThread_.close(); // work posted from now on, by any thread, is dropped
    for (auto* scene : {activeScene_.get(), &keptScene_})
        while (!scene->roots_.empty()) destroyNow(*scene->roots_.back());
    // The save follows the teardown, so settings written by the last onDisable and onDestroy hooks
    // are included.
    quitOutcome_ = saveAtQuit();
    return quitOutcome_;
}

// A lock another program holds, or a disk that is full for a moment, may clear within the
// bounded wait; a key the file refuses on its own will not, so it is not waited for.
QuitOutcome Engine::saveAtQuit() {
    using namespace std::chrono;
    // The steady clock is not moved when the system time is set. The deadline is checked only
    // after an attempt, so even a wait of zero tries once.
    const auto deadline = steady_clock::now() + saveRetryAtQuit_;
    std::string cause;
    for (;;) {
        try {
            settings_->commit();
            saveFailure_.reset();
            return {};
        } catch (const SettingsKeyRefused& refusal) {
            // Handlers are tried in order, so this one stands before the general one, which would
            // go on waiting.
            cause = refusal.what();
            break;
        } catch (const std::exception& failure) {
            cause = failure.what();
        }
        const auto now = steady_clock::now();
        if (now >= deadline) break;
        // Sleeps 100 ms or whatever is left: with 1500 ms allowed and 1460 gone, it sleeps 40 and
        // tries a last time.
        std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(100), deadline - now));
    }
    saveFailure_ = cause;
    return {false, "the settings could not be saved: " + keyList(settings_->pendingKeys()) +
                       " did not reach the disk and are lost when the game ends (" + cause + ")"};
}

// ---- frame phases ----------------------------------------------------------------------------------

void Engine::advanceTime() {
    // With a time scale of 0.5, a frame of 0.02 seconds adds 0.02 to unscaledTime and 0.01 to
    // time. At scale 0, delayed destroys, timed waits and fixed steps stand still while updates go
    // on. The totals add the double, not the rounded float, so rounding does not pile up.
    double seconds = clock_->nextFrameSeconds();
    ++time_.frameCount;
    time_.unscaledDeltaTime = float(seconds);
    time_.deltaTime = float(seconds * time_.timeScale);
    time_.unscaledTime += seconds;
    time_.time += seconds * time_.timeScale;
}

void Engine::runPendingStarts() {
    std::vector<Ref<Behaviour>> due;
    // Swapped out first: a behaviour that gets enabled by one of these start() calls lands in the
    // fresh queue and starts next frame.
    due.swap(startQueue_);
    for (auto& ref : due) {
        Behaviour* behaviour = ref.get();
        if (!behaviour) continue;
        // Cleared even when the start is skipped, so that a behaviour disabled in the meantime can
        // queue again once it is enabled.
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->isActiveAndEnabled()) continue;
        // Set before the call, so toggling the behaviour inside start() queues no second start. A
        // start() that throws is not repeated, and the behaviour still joins the update lists.
        behaviour->started_ = true;
        guarded(*behaviour, "start", [&] { behaviour->start(); });
        // Joined after start(), so an updateOrder assigned there still decides the place.
        addUpdater(*behaviour);
        fixedUpdaters_.emplace_back(behaviour);
    }
}

// Turns uneven frames into even steps: with a fixed step of 0.02, a frame of 0.05 runs two steps
// and carries 0.01 over to the next.
void Engine::runPhysicsSteps() {
    physicsAccumulator_ += double(time_.deltaTime);
    // Read once, so a change made by a fixedUpdate() counts from the next frame. A step of zero or
    // less runs nothing, as the loop would otherwise not end.
    double fixedStep = time_.fixedDeltaTime;
    while (fixedStep > 0.0 && physicsAccumulator_ + timeEpsilon >= fixedStep) {
        physicsAccumulator_ -= fixedStep;
        runSteppers(fixedUpdaters_, &Behaviour::hasFixedUpdate_, &Behaviour::fixedUpdate, "fixedUpdate");
    }
}

// Behind the last of the same or a lower order; a destroyed behaviour's slot orders nothing.
void Engine::addUpdater(Behaviour& behaviour) {
    // Searches from the back: a new order 0 in a list of 0, 0, 5 passes the 5 and settles behind
    // the second 0, so equals keep the order they started in.
    auto at = updaters_.end();
    for (; at != updaters_.begin(); --at) {
        const Behaviour* before = std::prev(at)->get();
        if (before && before->updateOrder <= behaviour.updateOrder) break;
    }
    updaters_.emplace(at, &behaviour);
}

void Engine::runUpdates() { runSteppers(updaters_, &Behaviour::hasUpdate_, &Behaviour::update, "update"); }

// Visits the behaviours that have this step, as the list stood when the visit began; those whose
// hook turned out to be the empty default leave the list for good.
void Engine::runSteppers(std::vector<Ref<Behaviour>>& steppers, bool Behaviour::*hasStep, void (Behaviour::*hook)(),
                         const char* hookName) {
    std::size_t count = steppers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = steppers[i].get();
        // A disabled or inactive behaviour is only skipped; it keeps its place in the list for
        // when it is enabled again.
        if (!behaviour || !(behaviour->*hasStep) || !behaviour->isActiveAndEnabled()) continue;
        guarded(*behaviour, hookName, [&] { (behaviour->*hook)(); });
    }
    // Erased after the visit, since erasing during it would shift the indices. The empty reference
    // is tested first, because the member read needs an object.
    std::erase_if(steppers, [hasStep](auto& each) { return !each || !(each.get()->*hasStep); });
}

void Engine::runRoutines() {
    // A routine started during this loop has already run to its first wait, so it is left for the
    // next frame. Starting one may regrow the vector, but each record sits behind its own pointer,
    // so the reference held below stays good.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& running = *routines_[i];
        if (running.cancelled) continue;
        Behaviour* owner = running.owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            // An inactive owner ends its routines rather than pausing them; activating it again
            // does not bring them back.
            running.cancelled = true;
            continue;
        }
        // At most one resume a frame: a routine suspended in frame 7 goes on in frame 8 at the
        // earliest.
        if (time_.frameCount <= running.suspendedFrame) continue;
        const RoutineWait& wait = running.routine.wait();
        // Waits count scaled time: suspended at 2.0 for 1.5 seconds, it resumes in the first frame
        // whose time reaches 3.5.
        if (wait.kind == RoutineWait::Kind::Seconds && time_.time + timeEpsilon < running.resumeAt) continue;
        resumeRoutine(running);
    }
    purgeCancelledRoutines();
}

// Destroys run on both sides of the scene change, because hooks of the old or new scene may ask
// for more. The commit comes last to take in what those hooks wrote.
void Engine::endOfFrame() {
    collectDueDelayedDestroys();
    processDestroys();
    processSceneChange();
    processDestroys();
    commitSettings();
}

void Engine::collectDueDelayedDestroys() {
    // The predicate also hands over the due objects: true removes the entry, either because its
    // object is gone or because it has moved to pendingDestroys_.
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& each) {
        if (!each.object) return true;
        if (time_.time + timeEpsilon < each.dueTime) return false;
        pendingDestroys_.push_back(each.object);
        return true;
    });
}

void Engine::processDestroys() {
    // onDisable and onDestroy hooks may call destroy(), so the batch is swapped out and the loop
    // repeats until nothing new was asked. An object queued twice, or already gone with its
    // parent, reads as empty the second time.
    while (!pendingDestroys_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(pendingDestroys_);
        for (auto& ref : batch)
            if (GameObject* object = ref.get()) destroyNow(*object);
    }
}

// At most one scene change a frame. Readiness is tested before advance(), so a load that becomes
// prepared in this frame activates in the next at the earliest.
void Engine::processSceneChange() {
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        AsyncLoad& load = *asyncLoads_[i];
        if (load.prepared() && load.allowSceneActivation) {
            // The list may hold the last owner of the load, which is still needed after the erase.
            // The erase itself comes before replaceScene(), whose hooks may add loads to the list.
            auto keepAlive = asyncLoads_[i];
            asyncLoads_.erase(asyncLoads_.begin() + std::ptrdiff_t(i));
            pendingLoad_.reset(); // the activated load wins over a plain load of the same frame
            replaceScene(load.buildIndex());
            // Told only once the new scene is built and its awake and onEnable hooks have run.
            load.done_ = true;
            return;
        }
        load.advance();
    }
    if (pendingLoad_) {
        int buildIndex = *pendingLoad_;
        // Cleared before the replacement, so a loadScene() called by a hook of the new scene is
        // kept for the next frame.
        pendingLoad_.reset();
        replaceScene(buildIndex);
    }
}

// A failure is told once, with its cause, and the writes stay pending for the next frames;
// the first frame that saves them again says so.
void Engine::commitSettings() {
    try {
        settings_->commit();
        if (!saveFailure_) return;
        saveFailure_.reset();
        reportError("the settings are saved again");
    } catch (const std::exception& failure) {
        // Taken before the assignment below: three failing frames give one report, while
        // saveFailure() shows the latest cause.
        const bool first = !saveFailure_;
        saveFailure_ = failure.what();
        if (first) reportError(std::string("the settings could not be saved, retrying at each frame: ") + failure.what());
    }
}

// ---- scenes ----------------------------------------------------------------------------------------

void Engine::loadScene(int buildIndex) {
    // Checked at the call, so an unknown index leaves the current scene running. Of several calls
    // in one frame, the last one counts.
    if (!scenes_.find(buildIndex)) {
        reportError("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::reloadScene() { loadScene(activeScene_->buildIndex()); }

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    if (!scenes_.find(buildIndex)) {
        reportError("no scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>(buildIndex, asyncLoadFrames_);
    // Shared with the caller, who decides through allowSceneActivation when processSceneChange()
    // may put the scene in place.
    asyncLoads_.push_back(load);
    return load;
}

void Engine::replaceScene(int buildIndex) {
    // The old scene stays active while it is emptied, because siblingsOf() looks for its roots in
    // activeScene_. Objects in keptScene_ are not touched.
    Scene& old = *activeScene_;
    while (!old.roots_.empty()) destroyNow(*old.roots_.back());
    buildScene(buildIndex);
}

void Engine::buildScene(int buildIndex) {
    const SceneDefinition* definition = scenes_.find(buildIndex);
    // Replaced before the builder runs, since createObject() adds roots to the active scene. An
    // unknown index leaves an empty scene without a name.
    activeScene_ = std::make_unique<Scene>(buildIndex, definition ? definition->name : "");
    if (!definition) {
        reportError("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    {
        // Ends with the block, before the walk below, so a component attached by an awake() is
        // woken on the spot.
        Authoring authoring(building_);
        definition->build(*this);
    }
    // Everything wakes and enables, object by object in hierarchy order, before any start.
    activeScene_->roots_.walk([&](GameObject& root) { activateTree(root); });
}

bool Engine::authorScene(int buildIndex) {
    const SceneDefinition* definition = scenes_.find(buildIndex);
    // Leaves before the teardown, so an unknown index keeps the current scene.
    if (!definition) return false;
    Scene& old = *activeScene_;
    while (!old.roots_.empty()) destroyNow(*old.roots_.back());
    activeScene_ = std::make_unique<Scene>(buildIndex, definition->name);
    {
        Authoring authoring(building_);
        definition->build(*this);
    }
    return true;
}

// Moves the whole tree from its root, whichever object in it was named; a root already kept stays
// where it is.
void Engine::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (!root->kept_) root->moveTo(nullptr, &keptScene_);
}

ChildList& Engine::siblingsOf(GameObject& object) {
    if (object.parent_) return object.parent_->children_;
    return object.kept_ ? keptScene_.roots_ : activeScene_->roots_;
}

// ---- objects ---------------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(holdName(std::move(name))));
    // Taken before the pointer is moved into its list, which leaves the local one empty.
    GameObject& created = *object;
    if (parent) {
        created.parent_ = parent;
        parent->children_.add(std::move(object));
    } else {
        activeScene_->roots_.add(std::move(object));
    }
    indexName(created);
    // Needs the parent link set above, as it climbs to the root to stamp the right tree.
    treeChanged(created);
    if (!parent) ++rootsVersion_;
    return created;
}

GameObject* Engine::find(std::string_view name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return nullptr;
    for (GameObject* object : it->second->findable)
        if (object->activeInHierarchy()) return object;
    return nullptr;
}

// A name is kept while an object bears it, and is let go by the last one.
ObjectName& Engine::holdName(std::string name) {
    auto it = names_.find(name);
    if (it == names_.end()) {
        auto made = std::make_unique<ObjectName>(ObjectName{std::move(name), this, {}, 0});
        // The key views the text inside the ObjectName on the heap, not the argument. That text
        // stays put when the map rehashes, so the key is good for as long as the entry.
        std::string_view key = made->text;
        it = names_.emplace(key, std::move(made)).first;
    }
    ++it->second->bearers;
    return *it->second;
}

void Engine::releaseName(ObjectName& name) {
    assert(name.bearers > 0 && "a name let go more often than it was held");
    // The last bearer frees the entry together with its text, so the reference must not be used
    // afterwards.
    if (--name.bearers == 0) names_.erase(std::string_view(name.text));
}

// Each object knows its place among the findable objects of its name, so leaving the index takes
// the last one into that place instead of searching and shifting.
void Engine::indexName(GameObject& object) {
    auto& findable = object.name_->findable;
    assert(findable.size() < GameObject::maxNameSlot && "more objects of one name than the index counts");
    object.nameSlot_ = std::uint32_t(findable.size()) & GameObject::maxNameSlot;
    object.findable_ = true;
    findable.push_back(&object);
}

void Engine::unindexName(GameObject& object) {
    if (!object.findable_) return;
    auto& findable = object.name_->findable;
    assert(object.nameSlot_ < findable.size() && findable[object.nameSlot_] == &object && "an object the index lost");
    // With A, B, C in slots 0, 1, 2, removing A puts C in slot 0, corrects C's slot and drops the
    // tail, leaving C, B. Removing the last one writes it over itself first, which changes
    // nothing.
    findable[object.nameSlot_] = findable.back();
    findable[object.nameSlot_]->nameSlot_ = object.nameSlot_;
    findable.pop_back();
    object.findable_ = false;
}

// Only marks and queues: the object stays in the hierarchy until processDestroys() reaches it, so
// the running hook can go on using it.
void Engine::destroy(GameObject& object) {
    object.pendingDestroy_ = true;
    pendingDestroys_.emplace_back(&object);
}

void Engine::destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds <= 0.0) return destroy(object);
    // At time 10, a delay of 2.5 makes it due at 12.5 in scaled time.
    delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delaySeconds});
}

// Hooks come first, while references to the tree still work, then the references expire, and the
// memory goes last. Stopped routines are purged before that, so their locals are destroyed while
// the objects still exist. The argument is dangling after the call.
void Engine::destroyNow(GameObject& object) {
    if (object.activeInHierarchy()) deactivateTree(object);
    runDestroyHooks(object);
    expireTree(object);
    if (routinesStopped_) purgeCancelledRoutines();
    treeChanged(object);
    siblingsOf(object).take(object); // frees the whole tree
}

// Parents hear it before their children. A behaviour that never had its awake() gets no
// onDestroy() either.
void Engine::runDestroyHooks(GameObject& object) {
    for (Component* at = object.components_.first(); at; at = ComponentChain::next(*at))
        if (auto* behaviour = dynamic_cast<Behaviour*>(at); behaviour && behaviour->awoken_)
            guarded(*behaviour, "onDestroy", [&] { behaviour->onDestroy(); });
    object.children_.walk([&](GameObject& child) { runDestroyHooks(child); });
}

// From here on every reference to the tree reads as empty, and its routines are stopped.
void Engine::expireTree(GameObject& object) {
    for (auto& component : object.components_) {
        // Must come before the references expire: stopRoutines() finds the routines by comparing
        // their owner reference, which would then read as empty.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) stopRoutines(*behaviour);
        component->expireReferences();
    }
    unindexName(object);
    object.expireReferences();
    for (auto& child : object.children_) expireTree(*child);
}

// ---- templates -------------------------------------------------------------------------------------

void Engine::registerTemplate(std::string name, TemplateBuilder build) {
    // A name registered again replaces its earlier builder.
    templates_[std::move(name)] = std::move(build);
}

bool Engine::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Engine::instantiate(std::string_view name, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    GameObject* made = nullptr;
    {
        Authoring authoring(building_);
        made = &it->second(*this);
        // Done while authoring still counts, so the move fires no activation hooks and the copy
        // wakes once, in its final place.
        if (parent) made->setParent(parent);
    }
    activateTree(*made); // a copy made at run time wakes and enables inside the call
    return made;
}

// ---- lifecycle -------------------------------------------------------------------------------------

template <class Hook>
void Engine::guarded(Behaviour& behaviour, const char* hookName, Hook&& hook) {
    // Reports read like: Door.awake on "Gate" failed: cause. Only std::exception is caught;
    // anything else thrown passes through.
    try {
        hook();
    } catch (const std::exception& failure) {
        reportError(behaviour.typeName() + "." + hookName + " on \"" + behaviour.gameObject().name() +
                    "\" failed: " + failure.what());
    }
}

void Engine::treeChanged(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    ++hierarchyVersion_;
    // Only trees that treeStampOf() was asked about have an entry, so changes elsewhere cost no
    // map lookup.
    if (root->stamped_) treeStamps_[root] = std::uint32_t(hierarchyVersion_);
}

// A tree asked about the first time is stamped with the version now: what a reader saw of it
// before is gone anyway when its stamp moves on.
std::uint32_t Engine::treeStampOf(const GameObject& root) {
    root.stamped_ = 1;
    // An existing stamp is kept: first asked at version 42, a tree unchanged since still answers
    // 42 when the engine is at 50.
    return treeStamps_.try_emplace(&root, std::uint32_t(hierarchyVersion_)).first->second;
}

// The map is keyed by address, so a leftover entry could pass to a new object placed at the same
// one.
void Engine::forgetTreeStamp(const GameObject& object) { treeStamps_.erase(&object); }

void Engine::componentAttached(Component& component) {
    treeChanged(component.gameObject());
    if (!component.gameObject().parent_) ++rootsVersion_;
    // The versions above move during authoring too; only the waking is left to the later
    // activateTree().
    if (building_ > 0) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour && component.gameObject().activeInHierarchy()) wakeAndEnable(*behaviour);
}

void Engine::hierarchyActivationChanged(GameObject& object, bool nowActive) {
    if (building_ > 0) return;
    if (nowActive) activateTree(object);
    else deactivateTree(object);
}

void Engine::behaviourEnabledChanged(Behaviour& behaviour) {
    // On an inactive object the flag alone changes; activateTree() reads it when the object
    // becomes active.
    if (building_ > 0 || !behaviour.gameObject().activeInHierarchy()) return;
    if (behaviour.enabled_) wakeAndEnable(behaviour);
    else disable(behaviour);
}

void Engine::activateTree(GameObject& object) {
    // Tested for each object, so an inactive branch stays asleep until it is activated itself.
    if (!object.activeInHierarchy()) return;
    for (Component* at = object.components_.first(); at; at = ComponentChain::next(*at))
        if (auto* behaviour = dynamic_cast<Behaviour*>(at)) wakeAndEnable(*behaviour);
    object.children_.walk([&](GameObject& child) { activateTree(child); });
}

// disable() ignores behaviours whose onEnable() is not outstanding, so walking the whole tree
// sends no stray onDisable().
void Engine::deactivateTree(GameObject& object) {
    for (Component* at = object.components_.first(); at; at = ComponentChain::next(*at))
        if (auto* behaviour = dynamic_cast<Behaviour*>(at)) {
            disable(*behaviour);
            stopRoutines(*behaviour);
        }
    object.children_.walk([&](GameObject& child) { deactivateTree(child); });
}

void Engine::wakeAndEnable(Behaviour& behaviour) {
    if (!behaviour.awoken_) {
        // Set before the hook, so a nested activation from inside awake() does not run it twice.
        // Waking does not depend on enabled_: a disabled behaviour gets awake() but no onEnable().
        behaviour.awoken_ = true;
        guarded(behaviour, "awake", [&] { behaviour.awake(); });
    }
    // Asked after awake(), which may have disabled the behaviour or deactivated its object.
    if (behaviour.enabled_ && !behaviour.enableHookRan_ && behaviour.isActiveAndEnabled()) {
        behaviour.enableHookRan_ = true;
        guarded(behaviour, "onEnable", [&] { behaviour.onEnable(); });
        queueStart(behaviour);
    }
}

void Engine::disable(Behaviour& behaviour) {
    // Pairs the hooks: each onDisable() answers one earlier onEnable().
    if (!behaviour.enableHookRan_) return;
    behaviour.enableHookRan_ = false;
    guarded(behaviour, "onDisable", [&] { behaviour.onDisable(); });
}

void Engine::queueStart(Behaviour& behaviour) {
    // Disabling and enabling again before the start leaves one queue entry, and a behaviour that
    // has started is not queued again.
    if (behaviour.started_ || behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    startQueue_.emplace_back(&behaviour);
}

// ---- timed routines --------------------------------------------------------------------------------

void Engine::startRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid() || !owner.gameObject().activeInHierarchy()) return;
    owner.hasRoutines_ = true;
    routines_.push_back(std::make_unique<RunningRoutine>(RunningRoutine{Ref<Behaviour>(&owner), std::move(routine)}));
    // The first stretch runs inside this call, up to the routine's first wait.
    resumeRoutine(*routines_.back());
}

void Engine::resumeRoutine(RunningRoutine& running) {
    try {
        running.routine.resume();
    } catch (const std::exception& failure) {
        reportError("a routine of " + running.owner->typeName() + " failed: " + failure.what());
        running.cancelled = true;
        return;
    }
    // A finished routine is only marked, because runRoutines() may be walking the list by index.
    if (running.routine.done()) running.cancelled = true;
    else suspend(running);
}

void Engine::suspend(RunningRoutine& running) {
    running.suspendedFrame = time_.frameCount;
    // Matters only for waits in seconds; runRoutines() does not read it for the other kinds.
    running.resumeAt = time_.time + running.routine.wait().seconds;
}

void Engine::stopRoutines(Behaviour& owner) {
    if (!owner.hasRoutines_) return;
    owner.hasRoutines_ = false;
    for (auto& running : routines_)
        if (running->owner.get() == &owner) running->cancelled = true;
    routinesStopped_ = true;
}

void Engine::purgeCancelledRoutines() {
    // Takes finished, failed and stopped routines alike, and those whose owner is gone.
    std::erase_if(routines_, [](auto& running) { return running->cancelled || !running->owner; });
    routinesStopped_ = false;
}

} // namespace engine
