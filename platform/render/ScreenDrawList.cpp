/*
 * Begins each frame with a clip stack that holds just the screen's rectangle; popClip() keeps that
 * one, so add(), clip() and pushClip() can read the top unchecked.
 */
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

glm::vec2 ScreenDrawList::measureText(std::string_view text, float pixels, ScreenFont font) const {
    if (measure_) return measure_(text, pixels, font);
    std::size_t characters = 0;
    for (char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80; // UTF-8 starts
    // Four characters at 20 pixels measure 40 by 20.
    return {float(characters) * pixels * 0.5f, pixels};
}

} // namespace engine
