// The last deaths of the match on the HUD, newest on top, each as "attacker > victim" as a player
// reads them: the player's character is "You", a bot is named by its number where the death hook
// knows it ("You > Bot 2"), and a death without an attacker (a damage zone, giving up) reads
// "Arena > You". A line that names the player stands out in its own colour; the line of the
// player's own death is written on the summary too, so that it says who ended the match.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

#include <string>
#include <vector>

namespace match {

class KillFeed : public engine::Behaviour {
public:
    static constexpr char objectName[] = "KillFeed";
    static constexpr std::size_t shown = 4;
    static constexpr char noAttacker[] = "Arena";
    static constexpr char playerShown[] = "You"; // the player's character, named "Player" in the scene
    static constexpr char gaveUp[] = "You gave up"; // the player's death by the give-up button

    std::vector<engine::Ref<engine::Text>> Lines; // newest first
    std::vector<std::string> entries;             // newest first, at most `shown`
    engine::Ref<engine::Text> PlayerDeathText;    // the line of the player's death, for the summary
    // Attacker and victim by name: an object name, or a bot's "Bot 2".
    void Add(const std::string& attacker, const std::string& victim);
    // A line as it reads ("You gave up").
    void AddLine(const std::string& line);
    // "Bot N" for the bot made by the spawner that is child N - 1 of its group; its own name otherwise.
    static std::string shownName(const engine::GameObject& character);
    static KillFeed* find(const engine::Engine& engine); // the active one, or null

    void describe(engine::Fields& fields) const override;
};

} // namespace match
