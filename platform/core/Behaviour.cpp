/*
 * Hands a behaviour's enabling and its routines on to the engine; kept here are only the enabled
 * flag and the factories of routines startable by name.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

#include <stdexcept>

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    // A repeated value stops here, so the engine hears of changes only, with the flag already at
    // its new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

void Behaviour::startRoutine(std::string_view name) {
    if (namedRoutines_)
        if (auto it = namedRoutines_->find(name); it != namedRoutines_->end()) return startRoutine(it->second());
    throw std::logic_error(typeName() + " has no routine named \"" + std::string(name) + "\"");
}

void Behaviour::stopAllRoutines() { engine().stopRoutines(*this); }

// A name registered again replaces its factory.
void Behaviour::registerRoutine(std::string name, std::function<Routine()> factory) {
    if (!namedRoutines_) namedRoutines_ = std::make_unique<NamedRoutines>();
    (*namedRoutines_)[std::move(name)] = std::move(factory);
}

} // namespace engine
