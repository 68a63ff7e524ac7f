#include "platform/render/ScreenDrawList.h"

namespace engine {

void ScreenDrawList::begin(int width, int height, PathOf pathOf) {
    items_.clear();
    clips_ = {Rect{0.0f, 0.0f, float(width), float(height)}};
    drawn_.clear();
    drawn_.setScreen(width, height);
    pathOf_ = std::move(pathOf);
}

void ScreenDrawList::popClip() {
    if (clips_.size() > 1) clips_.pop_back(); // the screen's own stays
}

} // namespace engine
