/*
 * Lists the layout group's settings by name, with the arrangement written as a word.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Fields.h"

namespace engine {

std::string toString(LayoutGroup::Arrangement arrangement) {
    switch (arrangement) {
    case LayoutGroup::Arrangement::Row: return "row";
    case LayoutGroup::Arrangement::Column: return "column";
    case LayoutGroup::Arrangement::Grid: return "grid";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "row";
}

void LayoutGroup::describe(Fields& fields) const {
    fields.add("arrangement", toString(arrangement))
        .add("padding", std::vector<float>{padding.x, padding.y, padding.z, padding.w})
        .add("spacing", spacing)
        .add("cellSize", cellSize)
        .add("columns", columns)
        .add("stretchAcross", stretchAcross)
        .add("fitContent", fitContent)
        .add("centreRow", centreRow);
}

} // namespace engine
