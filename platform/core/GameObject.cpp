/*
 * Keeps the object tree in step with the engine's records of it: the name index, the tree stamps
 * and the hooks that follow an activation change. A parent's child list or a scene's root list
 * owns each object, and setParent has moveTo pass that ownership from one list to the other. The
 * engine itself is reached through the object's name.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <cassert>

namespace engine {

GameObject::GameObject(ObjectName& name) : name_(&name) {}

// The components go first, then the children, and the name last: any of them may still read it.
GameObject::~GameObject() {
    components_.clear();
    children_.clear();
    // Taken while name_ is still held, because engine() reads through it.
    Engine& owner = engine();
    owner.unindexName(*this);
    if (stamped_) owner.forgetTreeStamp(*this);
    owner.releaseName(*name_);
}

void GameObject::setName(std::string name) {
    Engine& owner = engine();
    const bool findable = findable_;
    if (findable) owner.unindexName(*this);
    ObjectName& before = *name_;
    // The new name is held before the old one is released, so name_ never points at a released
    // name.
    name_ = &owner.holdName(std::move(name));
    owner.releaseName(before);
    if (findable) owner.indexName(*this);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // Only the root's kept_ counts.
    return root->kept_ ? &engine().keptScene() : &engine().activeScene();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent the flag flips but both readings are false, so no hooks are told.
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) engine().hierarchyActivationChanged(*this, nowActive);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& each : children_)
        if (each->name_->text == name) return each.get();
    return nullptr;
}

std::size_t GameObject::siblingIndex() const {
    return engine().siblingsOf(const_cast<GameObject&>(*this)).indexOf(*this);
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // A cycle would have no root, and the walks up parent_ would never end.
    for (GameObject* at = newParent; at; at = at->parent_)
        assert(at != this && "an object cannot become a child of its own descendant");
    // Without a new parent the object becomes a root of the scene it is already in.
    moveTo(newParent, newParent ? newParent->scene() : scene());
}

// Takes the object (and its tree) out of its siblings and puts it under the new parent, or among
// the roots of the new scene.
void GameObject::moveTo(GameObject* newParent, Scene* newScene) {
    // Read before parent_ changes, since the answer depends on the ancestors being left.
    bool wasActive = activeInHierarchy();
    Engine& owner = engine();
    owner.treeChanged(*this); // the tree it leaves
    std::unique_ptr<GameObject> self = owner.siblingsOf(*this).take(*this);
    parent_ = newParent;
    kept_ = newScene == &owner.keptScene();
    if (newParent) newParent->children_.add(std::move(self));
    else newScene->roots_.add(std::move(self));
    owner.treeChanged(*this); // the tree it joins
    if (!newParent) ++owner.rootsVersion_;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) owner.hierarchyActivationChanged(*this, nowActive);
}

std::uint32_t GameObject::treeStamp() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return engine().treeStampOf(*root);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move below empties the pointer.
    Component& added = *component;
    components_.append(std::move(component));
    engine().componentAttached(added);
}

} // namespace engine
