#include "match/Minimap.h"

#include "platform/core/Fields.h"

namespace match {

void Minimap::start() {
    if (!Arena) Arena = engine::character::Arena::of(engine());
}

void Minimap::describe(engine::Fields& fields) const { fields.add("Arena", Arena).add("Player", Player); }

} // namespace match
