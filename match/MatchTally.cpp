/*
 * Copies the match controller's kill and coin counts into two HUD texts at every update, keeping
 * no tally of its own.
 */
#include "match/MatchTally.h"

#include "platform/core/Fields.h"

#include <string>

namespace match {

void MatchTally::update() {
    if (!Controller) return;
    if (KillsText) KillsText->text = std::to_string(Controller->Kills);
    if (CoinsText) CoinsText->text = std::to_string(Controller->Golds);
}

void MatchTally::describe(engine::Fields& fields) const {
    fields.add("Controller", Controller).add("KillsText", KillsText).add("CoinsText", CoinsText);
}

} // namespace match
