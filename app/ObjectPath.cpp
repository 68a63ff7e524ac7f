/*
 * Translates between game objects and slash-joined paths, in both directions. resolveObjectPath
 * splits the text, finds a root for the first segment and goes down one child per further segment.
 * objectPath climbs through the parents by recursion, and segmentOf picks a name or "#k" at each
 * level. Both directions use positionSegment to decide what reads as a place, so a change to that
 * form affects them together.
 */
#include "app/ObjectPath.h"

#include "platform/core/Engine.h"

#include <charconv>
#include <optional>
#include <vector>

namespace app {

namespace {

std::vector<std::string_view> splitSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t at = 0;
    // The "<=" lets a trailing slash give a last empty segment: "a/" becomes "a" and "". Even an
    // empty path gives one segment, so the result is never empty.
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) slash = path.size();
        segments.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return segments;
}

std::optional<std::size_t> positionSegment(std::string_view segment) {
    if (segment.size() < 2 || segment[0] != '#') return std::nullopt;
    std::size_t index = 0;
    auto [end, error] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
    // The digits must fill the segment: "#12" is place 12, while "#1a", "#-1" or a number too
    // large for the index count as names.
    if (error != std::errc() || end != segment.data() + segment.size()) return std::nullopt;
    return index;
}

engine::GameObject* findRoot(engine::Engine& engine, std::string_view segment) {
    // A place beyond the last root gives nullptr; it is not tried again as a name.
    if (auto index = positionSegment(segment)) {
        auto& roots = engine.activeScene().roots();
        return *index < roots.size() ? roots[*index].get() : nullptr;
    }
    for (auto* scene : {&engine.activeScene(), &engine.keptScene()})
        for (auto& root : scene->roots())
            if (root->name() == segment) return root.get();
    return nullptr;
}

engine::GameObject* findChildSegment(const engine::GameObject& parent, std::string_view segment) {
    if (auto index = positionSegment(segment)) return parent.child(*index);
    return parent.findChild(segment);
}

bool plainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && !positionSegment(name);
}

// Name lookup stops at the first match, so of two siblings called "Coin" only the first can go by
// its name.
bool firstOfItsName(const engine::ChildList& siblings, const engine::GameObject& object) {
    for (auto& sibling : siblings)
        if (sibling->name() == object.name()) return sibling.get() == &object;
    return false;
}

// The object's name where it picks the object back, else its place "#k". "#k" counts the loaded
// scene's roots only, so a kept root keeps its name.
std::string segmentOf(const engine::GameObject& object) {
    const engine::Scene* scene = object.scene();
    // Returning here for a root without a scene is what allows scene->roots() to be used on the
    // next line.
    if (!object.parent() && (!scene || scene == &object.engine().keptScene())) return object.name();
    const engine::ChildList& siblings = object.parent() ? object.parent()->children() : scene->roots();
    if (plainName(object.name()) && firstOfItsName(siblings, object)) return object.name();
    return "#" + std::to_string(object.siblingIndex());
}

} // namespace

engine::GameObject* resolveObjectPath(engine::Engine& engine, std::string_view path) {
    if (path.empty()) return nullptr;
    auto segments = splitSegments(path);
    engine::GameObject* at = findRoot(engine, segments[0]);
    for (std::size_t i = 1; at && i < segments.size(); ++i) at = findChildSegment(*at, segments[i]);
    return at;
}

std::string objectPath(const engine::GameObject& object) {
    if (!object.parent()) return segmentOf(object);
    return objectPath(*object.parent()) + "/" + segmentOf(object);
}

} // namespace app
