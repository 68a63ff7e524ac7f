// A loaded scene: its build index, name and root objects. The objects kept across scene loads
// live in a scene of their own that is never unloaded.
#pragma once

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
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findRoot(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
