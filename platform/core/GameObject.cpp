/*
 * Keeps a node's name, activation and place in the tree in step with the engine. Changes to the
 * flag or the parent compare the effective activation before and after, and tell the engine only
 * when it differs. Each parent owns its children and each scene its roots, so a move hands
 * ownership from one list to another.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <cassert>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    // The engine must drop the entry while name_ still holds the old name.
    engine_->unindexName(*this);
    name_ = std::move(name);
    engine_->indexName(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    // Under an inactive parent both values are false, so the flag flips without any engine call.
    if (wasActive != nowActive) engine_->hierarchyActivationChanged(*this, nowActive);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& each : children_)
        if (each->name_ == name) return each.get();
    return nullptr;
}

std::size_t GameObject::siblingIndex() const {
    return engine_->siblingsOf(const_cast<GameObject&>(*this)).indexOf(*this);
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* at = newParent; at; at = at->parent_)
        assert(at != this && "an object cannot become a child of its own descendant");
    // A null parent keeps the current scene, where the object becomes a root.
    moveTo(newParent, newParent ? newParent->scene_ : scene_);
}

// Takes the object (and its tree) out of its siblings and puts it under the new parent, or among
// the roots of the new scene.
void GameObject::moveTo(GameObject* newParent, Scene* newScene) {
    bool wasActive = activeInHierarchy();
    // Siblings are looked up before parent_ and scene_ change; self then owns the object until it
    // is added again.
    std::unique_ptr<GameObject> self = engine_->siblingsOf(*this).take(*this);
    parent_ = newParent;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* each = stack.back();
        stack.pop_back();
        // Every descendant stores its own scene pointer, so the whole tree is updated.
        each->scene_ = newScene;
        for (auto& grandChild : each->children_) stack.push_back(grandChild.get());
    }
    if (newParent) newParent->children_.add(std::move(self));
    else newScene->roots_.add(std::move(self));
    ++engine_->hierarchyVersion_;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) engine_->hierarchyActivationChanged(*this, nowActive);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // The reference outlives the move below, since only the owning pointer changes hands.
    Component& added = *component;
    components_.push_back(std::move(component));
    engine_->componentAttached(added);
}

} // namespace engine
