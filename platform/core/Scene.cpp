/*
 * Finds a scene's root by exact name; among duplicates the first in order wins.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

GameObject* Scene::findRoot(const std::string& name) const {
    for (auto& root : roots_)
        if (root->name() == name) return root.get();
    return nullptr;
}

} // namespace engine
