// The arena seen from above, fitted into a rectangle of the screen: world x to the right, world z
// downwards.
#pragma once

#include "platform/character/StaticBox.h"
#include "platform/core/Rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace match {

class MapFrame {
public:
    MapFrame(const std::vector<engine::character::StaticBox*>& boxes, const engine::Rect& rect);
    glm::vec2 operator()(glm::vec2 world) const;
    float scale() const { return scale_; }

    // A box's corners seen from above, in world x and z.
    static std::array<glm::vec2, 4> corners(const engine::character::StaticBox& box);

private:
    float scale_ = 1.0f;
    glm::vec2 centre_{0.0f};
    glm::vec2 screenCentre_{0.0f};
};

} // namespace match
