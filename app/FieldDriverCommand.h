// The automation driver's "setfield" command: sets a public field of a component, one that "get"
// lists, with the checks of the field's type, as the scene editor would.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

// Sets "field" of the component named "component" on `object` to "value" (a number, a text, true or
// false, or an object's path for a reference, null to clear it). Answers the field's new value;
// throws CommandError on a component or field that is not there and on a value the field refuses.
nlohmann::json runSetFieldCommand(engine::Engine& engine, engine::GameObject& object, const nlohmann::json& command);

} // namespace app
