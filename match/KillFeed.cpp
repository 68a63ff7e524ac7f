/*
 * Turns deaths into short lines and shows the latest ones in the HUD's texts. The death hook finds
 * the feed with find(), names bots through shownName(), and calls Add(), or AddLine() for a
 * ready-made line. Add() ends in AddLine() too, which is where entries change and the texts are
 * rewritten.
 */
#include "match/KillFeed.h"

#include "match/DeathHook.h"
#include "match/MatchCharacter.h"
#include "match/SpawnBots.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace match {

namespace {

const glm::vec4 lineColour{0.95f, 0.96f, 0.97f, 1.0f};
const glm::vec4 playerColour{1.0f, 0.84f, 0.3f, 1.0f}; // a line about the player stands out

std::string asShown(const std::string& name) {
    if (name.empty()) return KillFeed::noAttacker;
    return name == playerName ? KillFeed::playerShown : name;
}

} // namespace

void KillFeed::Add(const std::string& attacker, const std::string& victim) {
    AddLine(asShown(attacker) + " > " + asShown(victim));
}

void KillFeed::AddLine(const std::string& line) {
    // The leading space picks lines where the player is the victim: "Bot 2 > You" matches, "You >
    // Bot 2" doesn't. The give-up line has "You" in front, so it is compared whole.
    if (PlayerDeathText && (line.ends_with(std::string(" ") + playerShown) || line == gaveUp))
        PlayerDeathText->text = line;
    entries.insert(entries.begin(), line);
    if (entries.size() > shown) entries.resize(shown);
    const std::string you = playerShown;
    // Every text is rewritten because a new entry shifts the others down; texts beyond the last
    // entry are emptied.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (!Lines[i]) continue;
        Lines[i]->text = i < entries.size() ? entries[i] : "";
        // The space beside the name keeps a longer name that merely begins or ends with "You" from
        // counting.
        bool aboutYou = Lines[i]->text.starts_with(you + " ") || Lines[i]->text.ends_with(" " + you);
        Lines[i]->color = aboutYou ? playerColour : lineColour;
    }
}

std::string KillFeed::shownName(const engine::GameObject& character) {
    auto* fields = character.getComponent<MatchCharacter>();
    if (!fields || !fields->AI_Inteligent || !fields->SpawnPoint) return character.name();
    const engine::GameObject& spawner = fields->SpawnPoint->gameObject();
    const engine::GameObject* group = spawner.parent();
    if (!group) return character.name();
    // The number follows the spawner's place in its group, so reordering the children renumbers
    // the bots.
    for (std::size_t i = 0; i < group->childCount(); ++i)
        if (group->child(i) == &spawner) return "Bot " + std::to_string(i + 1);
    return character.name();
}

KillFeed* KillFeed::find(const engine::Engine& engine) {
    engine::GameObject* object = engine.find(objectName);
    return object ? object->getComponent<KillFeed>() : nullptr;
}

void KillFeed::describe(engine::Fields& fields) const {
    fields.add("Lines", Lines).add("entries", entries).add("PlayerDeathText", PlayerDeathText);
}

} // namespace match
