// Activating one random child.
#include "match/AI_Random.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

void AI_Random::start() {
    // Lowers the field itself, so describe gives the reduced number once start has run.
    Componentes -= 1;
    int i = engine().random().range(0, Componentes);
    // A negative index must not reach the cast, where -1 would become a huge std::size_t.
    engine::GameObject* chosen = i >= 0 ? gameObject().child(std::size_t(i)) : nullptr;
    if (!chosen) {
        engine().reportError("AI_Random on \"" + gameObject().name() + "\": no child " + std::to_string(i));
        return;
    }
    chosen->setActive(true);
}

void AI_Random::describe(engine::Fields& fields) const { fields.add("Componentes", Componentes); }

} // namespace match
