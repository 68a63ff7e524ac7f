// The labels of content/strings.toml put on a scene just built: a button, toggle or slider with no
// label of its own takes the text as a label (a text component of its own), and a text its scene
// leaves empty takes it as its text. Texts the scene sets itself are never replaced.
#pragma once

#include "scenes/content/GameContent.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace scenes {

class SceneStrings {
public:
    explicit SceneStrings(const std::vector<StringRecord>& strings)
        : strings_(strings), named_(strings.size(), false) {}

    // Labels the objects of `scene` that the records name.
    void apply(const engine::Scene& scene);
    // After apply on every scene: "file:line: path: what is wrong" for each record that named no
    // object, or named one that can take no label or has one already.
    std::vector<std::string> problems(const std::string& file) const;

private:
    void label(engine::GameObject& object, std::size_t record);

    const std::vector<StringRecord>& strings_;
    std::vector<bool> named_;
    std::vector<std::pair<std::size_t, std::string>> refused_; // record, why
    std::unordered_map<const engine::GameObject*, std::size_t> labelledBy_; // in the scene applied now
};

} // namespace scenes
