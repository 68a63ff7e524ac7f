// A component is a piece of data or behaviour attached to one scene object.
#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace engine {

class Engine;
class Fields;
class GameObject;

class Component : public Referable {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

    // The type's own name, without namespaces ("Slider", "PlayFabLogin"); the driver lists these.
    virtual std::string typeName() const;

    // Tells a tester the public fields (see Fields.h); a component without fields of note adds none.
    virtual void describe(Fields&) const {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
};

std::string demangledTypeName(const std::type_info& type);

} // namespace engine
