/*
 * Turns scene objects into JSON at two levels of detail. describeObject() tells everything about
 * one object: it writes the flags, names and transform itself, then hands the same JSON object to
 * describeWidgets() and describeFields(), which add keys to it. describeTree() gives just names
 * and active flags but goes down through all descendants, and describeScene() runs it on each
 * root. Widget keys appear only for components the object has, so a reader must take a missing key
 * as "no such widget", not as a false or zero value.
 */
#include "app/ObjectInspector.h"

#include "platform/ui/Animator.h"
#include "app/ObjectPath.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

#include <optional>

namespace app {

namespace {

nlohmann::json vec3(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A widget a person can use: interactable in itself and not under a blocking panel.
void describeReach(const engine::GameObject& object, nlohmann::json& out) {
    // Empty means that the object has none of these widgets, and then no key is written at all.
    // The first kind found decides, in the order button, slider, input field.
    std::optional<bool> own;
    if (auto* button = object.getComponent<engine::Button>()) own = button->interactable;
    else if (auto* slider = object.getComponent<engine::Slider>()) own = slider->interactable;
    else if (auto* field = object.getComponent<engine::InputField>()) own = field->interactable;
    if (!own) return;
    engine::GameObject* cover = engine::eventSystem(object.engine()).coverOf(object);
    // A widget that is enabled in itself but lies under a panel gives false here along with
    // "coveredBy"; one that is switched off and uncovered gives false alone.
    out["interactable"] = *own && !cover;
    if (cover) out["coveredBy"] = objectPath(*cover);
}

void describeWidgets(const engine::GameObject& object, nlohmann::json& out) {
    if (auto* text = object.getComponent<engine::Text>()) out["text"] = text->text;
    if (auto* field = object.getComponent<engine::InputField>()) {
        // Written after the Text component's own text, so on an object with both the field's
        // content is the one that stays.
        out["text"] = field->text();
        out["characterLimit"] = field->characterLimit;
        out["focused"] = engine::eventSystem(object.engine()).selected() == &object;
    }
    if (auto* slider = object.getComponent<engine::Slider>()) {
        out["value"] = slider->value();
        out["min"] = slider->minValue();
        out["max"] = slider->maxValue();
    }
    if (auto* toggle = object.getComponent<engine::Toggle>()) out["isOn"] = toggle->isOn();
    if (auto* image = object.getComponent<engine::Image>()) {
        out["color"] = nlohmann::json::array({image->color.r, image->color.g, image->color.b, image->color.a});
        out["fillAmount"] = image->fillAmount;
        out["sprite"] = image->sprite;
    }
    if (auto* rect = object.getComponent<engine::RectTransform>()) {
        const engine::Rect at = rect->rect();
        // Two corners, not a corner and a size: a width is the third number minus the first.
        out["rect"] = nlohmann::json::array({at.x0, at.y0, at.x1, at.y1});
    }
    describeReach(object, out);
    if (auto* animator = object.getComponent<engine::Animator>()) out["animatorState"] = animator->currentState();
}

void describeFields(const engine::GameObject& object, nlohmann::json& out) {
    nlohmann::json fields = nlohmann::json::object();
    for (auto& component : object.components()) {
        // Fields that refer to other objects are written through this function as paths, which
        // resolveObjectPath() can take back.
        engine::Fields described([](const engine::GameObject& target) { return objectPath(target); });
        component->describe(described);
        // Components that describe nothing leave no entry, and an object without any entry gets no
        // "fields" key.
        if (!described.empty()) fields[component->typeName()] = described.json();
    }
    if (!fields.empty()) out["fields"] = std::move(fields);
}

} // namespace

nlohmann::json describeObject(const engine::GameObject& object) {
    nlohmann::json out;
    out["name"] = object.name();
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    // Set to an array first, so that an object without children answers [] and not null; the
    // components below are treated alike.
    out["children"] = nlohmann::json::array();
    for (auto& child : object.children()) out["children"].push_back(child->name());
    out["components"] = nlohmann::json::array();
    for (auto& component : object.components()) out["components"].push_back(component->typeName());
    const auto& transform = object.transform();
    // Position, rotation and scale are relative to the parent, not to the world; the rotation is
    // in degrees.
    out["position"] = vec3(transform.localPosition);
    out["rotation"] = vec3(transform.localEulerDegrees());
    out["scale"] = vec3(transform.localScale);
    describeWidgets(object, out);
    describeFields(object, out);
    return out;
}

nlohmann::json describeTree(const engine::GameObject& object) {
    // This is the object's own flag: a child under an inactive parent can still say true here.
    nlohmann::json out{{"name", object.name()}, {"active", object.activeSelf()}};
    // A leaf gets no "children" key, unlike in describeObject(), which keeps large trees short.
    if (!object.children().empty()) {
        out["children"] = nlohmann::json::array();
        for (auto& child : object.children()) out["children"].push_back(describeTree(*child));
    }
    return out;
}

nlohmann::json describeScene(const engine::Scene& scene) {
    nlohmann::json roots = nlohmann::json::array();
    for (auto& root : scene.roots()) roots.push_back(describeTree(*root));
    return {{"buildIndex", scene.buildIndex()}, {"name", scene.name()}, {"roots", roots}};
}

} // namespace app
