// A behaviour is a component with hooks that the engine calls at fixed moments.
//
// The lifecycle, in the order the engine keeps:
//   awake()       once, the first time the object is active in the hierarchy (even if the behaviour is disabled).
//   onEnable()    each time the behaviour becomes enabled on an object active in the hierarchy; right after awake().
//   start()       once, at the beginning of the first frame after the behaviour was first enabled, before its
//                 first update(). When a scene loads, every active object's awake() and onEnable() run, object by
//                 object in hierarchy order, before any start(). An object activated at run time wakes and enables
//                 inside the setActive() call.
//   fixedUpdate() each physics step (fixed step of scaled time; none while the time scale is 0).
//   update()      once a frame. Behaviours of a lower updateOrder update before those of a higher one,
//                 behaviours of one order in the order they started.
//   onDisable()   when the behaviour is disabled, its object leaves the hierarchy's active part, or before destroy.
//   onDestroy()   when its object is destroyed (at the end of the frame) if it ever woke.
// Timed routines belong to their behaviour: they stop when it is destroyed or its object is deactivated.
//
// One frame: pending start()s; physics steps; update()s; main-thread queue; timed routines whose wait is
// over; end of frame: delayed and pending destroys, pending scene load or activation, settings commit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes in the routine phase of later frames.
    // A behaviour whose object is inactive cannot start routines (the routine is dropped).
    void startRoutine(Routine routine);
    // Starts a routine registered under a name with registerRoutine(); an unknown name is a programmer error.
    void startRoutine(std::string_view name);
    void stopAllRoutines();

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { hasUpdate_ = false; }
    virtual void fixedUpdate() { hasFixedUpdate_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    void registerRoutine(std::string name, std::function<Routine()> factory);

    // The controls that write the frame's input update before the behaviours that read it.
    static constexpr int controlsUpdateOrder = -100;
    int updateOrder = 0; // set before the behaviour starts

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHookRan_ = false; // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool hasUpdate_ = true; // cleared by the empty default hook, so the engine stops visiting it
    bool hasFixedUpdate_ = true;
    bool hasRoutines_ = false; // may own running routines; spares the engine a search when it stops them
    using NamedRoutines = std::map<std::string, std::function<Routine()>, std::less<>>;
    std::unique_ptr<NamedRoutines> namedRoutines_; // made by the first registerRoutine(): most register none
};

} // namespace engine
