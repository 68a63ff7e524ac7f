// A named node of a scene: active flag, parent, ordered children, a transform and components.
// Structural changes that affect hooks (activation, new components) are routed through the Engine,
// which runs the lifecycle rules written down in Behaviour.h.
#pragma once

#include "platform/core/ChildList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

class GameObject : public Referable {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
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
        for (auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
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
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Scene;
    friend class ChildList;
    GameObject(Engine& engine, std::string name);

    void attach(std::unique_ptr<Component> component);
    void moveTo(GameObject* newParent, Scene* newScene);
    template <class T>
    void collectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& component : components_)
            if (auto* each = dynamic_cast<T*>(component.get())) found.push_back(each);
        for (auto& each : children_) each->collectComponents<T>(found, includeInactive);
    }

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    std::size_t slot_ = 0;     // among its siblings (ChildList)
    std::size_t nameSlot_ = 0; // among the objects of its name (the engine's name index)
    ChildList children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

} // namespace engine
