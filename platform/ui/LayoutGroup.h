// Sets the rectangles of its object's active children that have one: in a row from left to right,
// in a column from top to bottom, or in a grid of equal cells filled row by row. Padding keeps the
// children off the edges (left, top, right, bottom), spacing apart (x, y); all in reference pixels.
// A row child keeps its own width (sizeDelta.x), a column child its own height; across the line
// they stretch to the padded rectangle unless stretchAcross is cleared (then they keep their own
// size and sit at the start). With fitContent the group's own rectangle grows or shrinks along the
// line (for a grid: downwards) to hold its children exactly, as a scroll view's content does. With
// centreRow a row that leaves room over stands in the middle of the padded rectangle.
#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Arrangement { Row, Column, Grid };

    Arrangement arrangement = Arrangement::Row;
    glm::vec4 padding{0.0f}; // left, top, right, bottom
    glm::vec2 spacing{0.0f};
    glm::vec2 cellSize{100.0f, 100.0f}; // grid cells
    int columns = 0;                    // grid columns; 0 fits as many as the width holds (at least one)
    bool stretchAcross = true;
    bool fitContent = false;
    bool centreRow = false; // a row narrower than the padded rectangle stands in its middle, not at its left

    void describe(Fields& fields) const override;
};

std::string toString(LayoutGroup::Arrangement arrangement);

} // namespace engine
