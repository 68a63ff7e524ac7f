// What one frame of the window drew, with where: the screenshot's companion file, so that a test
// can check that a label's text or a character is really in the picture.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

struct DrawnItem {
    std::string kind; // "text", "button", "slider", "toggle", "field", "image", "character", "wall", ...
    std::string path; // the scene object it shows
    std::string text; // what it reads, if anything
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // screen rectangle in pixels
};

class DrawnItems {
public:
    void clear() { items_.clear(); }
    void add(DrawnItem item) { items_.push_back(std::move(item)); }
    const std::vector<DrawnItem>& items() const { return items_; }
    nlohmann::json json() const;

private:
    std::vector<DrawnItem> items_;
};

} // namespace app
