/*
 * Writes the frame's items as JSON, in the order they were added.
 */
#include "platform/render/DrawnItems.h"

namespace engine {

nlohmann::json DrawnItems::json() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items_) {
        nlohmann::json entry{{"kind", item.kind},
                             {"path", item.path},
                             {"text", item.text},
                             {"rect", {item.x0, item.y0, item.x1, item.y1}},
                             {"label", item.label},
                             {"interactable", item.interactable}};
        // Comes after the common fields, so a key in `more` replaces one of the same name. `more`
        // must stay a JSON object: update throws on other types.
        entry.update(item.more);
        if (item.clip) entry["clip"] = {item.clip->x0, item.clip->y0, item.clip->x1, item.clip->y1};
        list.push_back(std::move(entry));
    }
    return {{"screen", {width_, height_}}, {"items", std::move(list)}};
}

} // namespace engine
