#include "platform/character/StaticBox.h"

#include "platform/core/Fields.h"

namespace engine::character {

void StaticBox::describe(Fields& fields) const {
    const char* names[] = {"floor", "wall", "cover"};
    fields.add("halfExtents", halfExtents).add("kind", names[int(kind)]);
}

} // namespace engine::character
