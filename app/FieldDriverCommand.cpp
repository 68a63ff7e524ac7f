/*
 * Sets a field by letting the component describe itself twice: first with a write request that
 * describe() fills with an outcome, then without one to read back what the component now reports.
 * The new value is answered only when both readings agree. An unknown component or field, a
 * refused value and a value that did not stay all end in a CommandError.
 */
#include "app/FieldDriverCommand.h"

#include "app/CommandFields.h"
#include "app/ObjectPath.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace app {

namespace {

using nlohmann::json;

// The first match in component order wins, so of two components with the same type name only the
// first can be reached.
engine::Component& componentNamed(engine::GameObject& object, const std::string& type) {
    auto& components = object.components();
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const auto& each) { return each->typeName() == type; });
    if (found == components.end())
        throw CommandError("\"" + objectPath(object) + "\" has no component \"" + type + "\"");
    return **found;
}

// With a null `write` this only reads; otherwise the outcome and any refusal text are left in
// *write for the caller to check.
json describedFields(const engine::Component& component, engine::FieldWrite* write) {
    engine::Fields fields([](const engine::GameObject& target) { return objectPath(target); }, write);
    component.describe(fields);
    return fields.json();
}

} // namespace

json runSetFieldCommand(engine::Engine& engine, engine::GameObject& object, const json& command) {
    std::string type = stringField(command, "component");
    engine::FieldWrite write;
    write.name = stringField(command, "field");
    write.value = field(command, "value");
    write.objectAt = [&engine](const std::string& path) { return resolveObjectPath(engine, path); };
    engine::Component& component = componentNamed(object, type);
    json written = describedFields(component, &write);
    switch (write.outcome) {
    case engine::FieldWrite::Outcome::NotFound:
        throw CommandError("\"" + type + "\" has no field \"" + write.name + "\" (\"get\" lists its fields)");
    case engine::FieldWrite::Outcome::Refused:
        throw CommandError("\"" + write.name + "\" of \"" + type + "\" " + write.refusal);
    case engine::FieldWrite::Outcome::Written: break;
    }
    // What the component tells now: a value held only while it was described would not stay.
    json now = describedFields(component, nullptr);
    // If describe() lists a total it has just computed, writing 5 shows 5 in `written` but the old
    // 3 in `now`, and the command fails instead of reporting success.
    if (now[write.name] != written[write.name])
        throw CommandError("\"" + write.name + "\" of \"" + type + "\" is worked out from the component's state; it cannot be set");
    return {{"component", type}, {"field", write.name}, {"value", now[write.name]}};
}

} // namespace app
