// The components of one type on the shown objects of the loaded scene, in hierarchy order: what
// the window's views draw each frame.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <vector>

namespace app {

template <class T>
void collectShown(engine::GameObject& object, std::vector<T*>& found) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components()) // every one: an object may carry several drawables
        if (auto* wanted = dynamic_cast<T*>(component.get())) found.push_back(wanted);
    for (auto& child : object.children()) collectShown(*child, found);
}

template <class T>
std::vector<T*> shownInScene(engine::Engine& engine) {
    std::vector<T*> found;
    for (auto& root : engine.activeScene().roots()) collectShown(*root, found);
    return found;
}

} // namespace app
