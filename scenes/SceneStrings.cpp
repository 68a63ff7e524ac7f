/*
 * Puts the content's texts on the objects of a scene and collects what went wrong on the way. For
 * each record, apply splits the path, walks the scene's tree with match and hands every object
 * found to label, which either sets the text or notes a refusal. The marks in named_ and the
 * refusals build up over all scenes, while labelledBy_ starts afresh with each one. That is why
 * problems gives a true answer only after apply has run on every scene.
 */
#include "scenes/SceneStrings.h"

#include "platform/core/GameObject.h"
#include "platform/core/PrintableText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace scenes {

namespace {

std::vector<std::string_view> segments(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// Every object under `objects` whose names from there on read as `parts` ("*" for any one name).
template <class Children, class Visit>
void match(const Children& objects, std::span<const std::string_view> parts, Visit&& visit) {
    // Goes on after a hit, so siblings of the same name are all visited. A path must fit from the
    // root to its full depth: "A/B" reaches neither "A" nor "A/B/C".
    for (auto& object : objects) {
        if (parts.front() != "*" && parts.front() != object->name()) continue;
        if (parts.size() == 1) visit(*object);
        else match(object->children(), parts.subspan(1), visit);
    }
}

bool takesLabel(const engine::GameObject& object) {
    return object.getComponent<engine::Button>() || object.getComponent<engine::Toggle>() ||
           object.getComponent<engine::Slider>();
}

// Looks at the object itself and its direct children only; a text deeper down does not count as
// its label.
bool hasLabel(const engine::GameObject& object) {
    if (object.getComponent<engine::Text>()) return true;
    return std::any_of(object.children().begin(), object.children().end(),
                       [](auto& child) { return child->template getComponent<engine::Text>() != nullptr; });
}

std::string pathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* above = object.parent(); above; above = above->parent())
        path = above->name() + "/" + path;
    return path;
}

} // namespace

void SceneStrings::apply(const engine::Scene& scene) {
    labelledBy_.clear(); // the objects of one scene
    for (std::size_t record = 0; record < strings_.size(); ++record) {
        std::vector<std::string_view> parts = segments(strings_[record].path);
        match(scene.roots(), parts, [&](engine::GameObject& object) { label(object, record); });
    }
}

void SceneStrings::label(engine::GameObject& object, std::size_t record) {
    // Marked before anything can be refused, so that a refused record is not also reported as
    // naming no object.
    named_[record] = true;
    // Two records reaching one object (a pattern and a path, or two patterns): the later is told,
    // with the line that labelled it first, rather than as if the scene had labelled it.
    auto [first, fresh] = labelledBy_.emplace(&object, record);
    if (!fresh) {
        refused_.emplace_back(record, "names " + pathOf(object) + ", which line " +
                                          std::to_string(strings_[first->second].line) + " (" +
                                          strings_[first->second].path + ") labels already");
        return;
    }
    const std::string& text = strings_[record].text;
    if (takesLabel(object)) {
        if (hasLabel(object)) refused_.emplace_back(record, "has a label of its own");
        else object.addComponent<engine::Text>().text = text;
    } else if (auto* caption = object.getComponent<engine::Text>()) {
        // An empty text is the scene's sign that its words come from the content.
        if (caption->text.empty()) caption->text = text;
        else refused_.emplace_back(record, "already reads \"" + caption->text + "\" in its scene");
    } else {
        refused_.emplace_back(record, "is no button, toggle, slider or text");
    }
}

std::vector<std::string> SceneStrings::problems(const std::string& file) const {
    std::vector<std::pair<std::size_t, std::string>> all = refused_;
    for (std::size_t record = 0; record < strings_.size(); ++record)
        if (!named_[record]) all.emplace_back(record, "no scene has an object at this path");
    // Sorts by record, and so in the records' order, and keeps the order of refusals within one
    // record. Equal entries that end up side by side then collapse: a record refused as "has a
    // label of its own" in three scenes gives one line.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<std::string> lines;
    for (auto& [record, why] : all)
        lines.push_back(engine::printable(file + ":" + std::to_string(strings_[record].line) + ": " +
                                          strings_[record].path + ": " + why));
    return lines;
}

} // namespace scenes
