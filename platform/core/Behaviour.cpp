/*
 * Passes changes of the enabled flag and routine calls on to the engine, which runs the hooks and
 * keeps the running routines; the named routine factories stay here.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again ends here, so the engine hears of real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Behaviour::startRoutine(std::string_view name) {
    auto it = namedRoutines_.find(name);
    if (it == namedRoutines_.end())
        throw std::logic_error(typeName() + " has no routine named \"" + std::string(name) + "\"");
    startRoutine(it->second());
}

void Behaviour::stopAllRoutines() { engine().stopRoutines(*this); }

void Behaviour::registerRoutine(std::string name, std::function<Routine()> factory) {
    namedRoutines_[std::move(name)] = std::move(factory);
}

} // namespace engine
