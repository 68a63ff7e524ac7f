// The scenes of the build, by build index: each is a name and a builder that authors its objects.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Engine;

struct SceneDefinition {
    std::string name;
    std::function<void(Engine&)> build; // creates the scene's root objects with Engine::createObject
};

class SceneRegistry {
public:
    void add(int buildIndex, SceneDefinition definition) { scenes_[buildIndex] = std::move(definition); }
    const SceneDefinition* find(int buildIndex) const {
        auto it = scenes_.find(buildIndex);
        return it == scenes_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, SceneDefinition> scenes_;
};

} // namespace engine
