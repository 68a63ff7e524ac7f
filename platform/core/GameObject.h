// A named node of a scene: active flag, parent, ordered children, a transform and components.
// Structural changes that affect hooks (activation, new components) are routed through the Engine,
// which runs the lifecycle rules written down in Behaviour.h.
#pragma once

#include "platform/core/ChildList.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectName.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

class GameObject : public Referable {
public:
    ~GameObject();

    const std::string& name() const { return name_->text; }
    void setName(std::string name);

    // Activation. An object is active in the hierarchy when it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    GameObject* findChild(std::string_view name) const; // direct child, active or not
    std::size_t siblingIndex() const;
    const ChildList& children() const { return children_; }
    void setParent(GameObject* newParent); // nullptr makes it a root of its scene

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (Component* at = components_.first(); at; at = ComponentChain::next(*at))
            if (auto* found = dynamic_cast<T*>(at)) return found;
        return nullptr;
    }
    // Self first, then descendants depth-first; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* found = getComponent<T>()) return found;
        for (auto& each : children_)
            if (auto* found = each->getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parent_)
            if (auto* found = at->getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectComponents<T>(found, includeInactive);
        return found;
    }
    const ComponentChain& components() const { return components_; }

    Engine& engine() const { return *name_->engine; }
    Scene* scene() const; // its root's: the active scene, or the one of the objects kept across loads
    // Changes with every change within this object's tree (from its root down): an object made,
    // moved or destroyed in it or a component added to one. A reader that keeps a picture of a few
    // trees looks at their stamps instead of at every change anywhere. The engine keeps a stamp for
    // the trees asked about only.
    std::uint32_t treeStamp() const;
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Scene;
    friend class ChildList;
    explicit GameObject(ObjectName& name);

    void attach(std::unique_ptr<Component> component);
    void moveTo(GameObject* newParent, Scene* newScene);
    template <class T>
    void collectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (Component* at = components_.first(); at; at = ComponentChain::next(*at))
            if (auto* each = dynamic_cast<T*>(at)) found.push_back(each);
        for (auto& each : children_) each->collectComponents<T>(found, includeInactive);
    }

    // A bot carries about 125 objects, most of them weapons it never draws: the fields are kept
    // small, and what only children, components or references need is made with the first of them
    // (ChildList, ComponentChain, Ref).
    static constexpr std::uint32_t maxNameSlot = (1u << 27) - 1;

    ObjectName* name_; // shared with the objects of the same name; its engine's, too
    GameObject* parent_ = nullptr;
    ChildList children_;
    ComponentChain components_;
    Transform transform_;
    std::uint32_t slot_ = 0;          // among its siblings (ChildList)
    std::uint32_t nameSlot_ : 27 = 0; // among the findable objects of its name
    std::uint32_t findable_ : 1 = 0;  // in the find-by-name index
    std::uint32_t kept_ : 1 = 0;      // of a root: kept across scene loads
    std::uint32_t active_ : 1 = 1;
    std::uint32_t pendingDestroy_ : 1 = 0;
    mutable std::uint32_t stamped_ : 1 = 0; // a root whose tree's stamp the engine keeps
};

} // namespace engine
