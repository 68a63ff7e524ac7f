// A loaded scene: its build index, name and root objects. The objects kept across scene loads
// live in a scene of their own that is never unloaded.
#pragma once

#include "platform/core/ChildList.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    const ChildList& roots() const { return roots_; }
    GameObject* findRoot(const std::string& name) const;
    // Frames run since the scene was loaded: once it is 1 or more, its behaviours have started.
    long framesRun() const { return framesRun_; }

private:
    friend class Engine;
    friend class GameObject;
    int buildIndex_;
    std::string name_;
    ChildList roots_;
    long framesRun_ = 0;
};

} // namespace engine
