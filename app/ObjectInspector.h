// What the automation driver tells about a scene object: flags, children, components,
// transform, and the state of whatever widget it carries.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace app {

nlohmann::json describeObject(const engine::GameObject& object);
nlohmann::json describeTree(const engine::GameObject& object);
nlohmann::json describeScene(const engine::Scene& scene);

} // namespace app
