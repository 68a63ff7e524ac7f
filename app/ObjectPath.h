// Object paths for the automation driver: object names joined by "/", from a root of the loaded
// scene or of the objects kept across loads; a segment "#k" picks child k (or root k).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

// nullptr when the path names nothing; inactive objects are found too.
engine::GameObject* resolveObjectPath(engine::Engine& engine, std::string_view path);

// The path that resolveObjectPath() takes back to the object: names, and "#k" where a name would
// pick an earlier namesake or could be read as a place.
std::string objectPath(const engine::GameObject& object);

} // namespace app
