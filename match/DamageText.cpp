// The damage number's removal after its animation.
#include "match/DamageText.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

void DamageText::start() {
    double clipSeconds = animator ? animator->currentClipLength() : 0.0;
    engine().destroy(gameObject(), clipSeconds);
}

void DamageText::SetText(const std::string& text) {
    if (DamageTXT) DamageTXT->text = text;
}

void DamageText::describe(engine::Fields& fields) const {
    fields.add("animator", animator).add("DamageTXT", DamageTXT);
}

} // namespace match
