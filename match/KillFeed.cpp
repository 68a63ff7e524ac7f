#include "match/KillFeed.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

void KillFeed::Add(const std::string& attacker, const std::string& victim) {
    entries.insert(entries.begin(), (attacker.empty() ? noAttacker : attacker) + " > " + victim);
    if (entries.size() > shown) entries.resize(shown);
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i]) Lines[i]->text = i < entries.size() ? entries[i] : "";
}

KillFeed* KillFeed::find(const engine::Engine& engine) {
    engine::GameObject* object = engine.find(objectName);
    return object ? object->getComponent<KillFeed>() : nullptr;
}

void KillFeed::describe(engine::Fields& fields) const { fields.add("Lines", Lines).add("entries", entries); }

} // namespace match
