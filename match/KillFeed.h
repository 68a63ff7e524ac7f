// The last deaths of the match on the HUD, newest on top, each as "attacker > victim" by object
// name ("Player > Bot"); a death without an attacker (a damage zone, giving up) reads "Arena > Player".
#pragma once

#include "platform/core/Behaviour.h"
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

    std::vector<engine::Ref<engine::Text>> Lines; // newest first
    std::vector<std::string> entries;             // newest first, at most `shown`

    void Add(const std::string& attacker, const std::string& victim);
    static KillFeed* find(const engine::Engine& engine); // the active one, or null

    void describe(engine::Fields& fields) const override;
};

} // namespace match
