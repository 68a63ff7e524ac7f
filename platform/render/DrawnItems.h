// What one frame of the window drew, with where: the screenshot's companion file, so that a test
// can check that a label's text or a character is really in the picture.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DrawnRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DrawnItem {
    DrawnItem() = default;
    DrawnItem(std::string kind_, std::string path_, std::string text_, float x0_, float y0_, float x1_, float y1_)
        : kind(std::move(kind_)), path(std::move(path_)), text(std::move(text_)), x0(x0_), y0(y0_), x1(x1_), y1(y1_) {}

    std::string kind; // "text", "button", "slider", "toggle", "field", "image", "bar", "character", "wall", ...
    std::string path; // the scene object it shows
    std::string text; // what it reads, if anything
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // screen rectangle in pixels, from the top-left
    std::string label;                    // a control's label as drawn: its own or its child text
    bool interactable = false;            // a control a touch can use now
    std::optional<DrawnRect> clip;        // inside a scroll view: only this part of the screen shows it
    nlohmann::json more = nlohmann::json::object(); // fields of its kind: a character's side, a tracer's ends
};

class DrawnItems {
public:
    void clear() { items_.clear(); }
    void setScreen(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void add(DrawnItem item) { items_.push_back(std::move(item)); }
    const std::vector<DrawnItem>& items() const { return items_; }
    DrawnItem& item(std::size_t index) { return items_[index]; }
    // {"screen":[w,h],"items":[{"kind","path","text","rect":[x0,y0,x1,y1],"label","interactable"[,"clip"]}]}
    nlohmann::json json() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<DrawnItem> items_;
};

} // namespace engine
