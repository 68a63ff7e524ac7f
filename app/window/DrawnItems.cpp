/*
 * Writes the recorded items as JSON, in the order they were added.
 */
#include "app/window/DrawnItems.h"

namespace app {

nlohmann::json DrawnItems::json() const {
    // An explicit array makes an empty frame [], not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items_)
        list.push_back({{"kind", item.kind},
                        {"path", item.path},
                        {"text", item.text},
                        {"rect", {item.x0, item.y0, item.x1, item.y1}}});
    return list;
}

} // namespace app
