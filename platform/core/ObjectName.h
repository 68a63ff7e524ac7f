// A name scene objects bear, kept once however many objects bear it (a thousand bots' weapons
// share fifty names), with the objects that find() may answer by it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

struct ObjectName {
    std::string text;
    Engine* engine;                    // whose table of names it is in: the engine of its objects
    std::vector<GameObject*> findable; // the objects of the world by this name, in the order find() tries them
    std::uint32_t bearers = 0;         // the objects that bear it, in the world or on their way out
};

} // namespace engine
