// A play scene for the match's tests: the profile store (as the menu leaves it), a "RoomController"
// with its panels, labels and bars, and rooms whose bot-spawner groups start inactive.
#pragma once

#include "match/MatchCharacter.h"
#include "match/MatchHooks.h"
#include "match/RoomController.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/character/CharacterHooks.h"
#include "platform/character/Health.h"
#include "shop/InventoryHook.h"
#include "shop/NomoneyPanel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/ProfileTestGame.h"

#include <string>
#include <vector>

namespace match_testing {

struct RoomRecord {
    int XPRate = 1;
    int GoldGain = 10;
    int GoldWaste = 50;
};

inline void buildController(engine::Engine& e, const std::vector<RoomRecord>& rooms) {
    auto& object = e.createObject(match::RoomController::objectName);
    auto& controller = object.addComponent<match::RoomController>();
    auto panel = [&](const char* name) -> engine::GameObject& {
        auto& made = e.createObject(name, &object);
        made.setActive(false);
        return made;
    };
    controller.DeadPanel = panel("DeadPanel");
    controller.LevelUpPanel = panel("LevelUpPanel");
    controller.NoCoin = panel("NoCoin");
    controller.NoCoin->addComponent<shop::NomoneyPanel>().Valor =
        e.createObject("Valor", controller.NoCoin.get()).addComponent<engine::Text>();
    controller.KillText = e.createObject("KillText", &object).addComponent<engine::Text>();
    controller.CoinsText = e.createObject("CoinsText", &object).addComponent<engine::Text>();
    controller.PlayAgainText = e.createObject("PlayAgainText", &object).addComponent<engine::Text>();
    controller.Barprogress = e.createObject("Barprogress", &object).addComponent<engine::Slider>();
    controller.Barupto = e.createObject("Barupto", &object).addComponent<engine::Slider>();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        auto& group = e.createObject("BotSpawn" + std::to_string(i));
        group.setActive(false);
        match::RoomList& entry = controller.RoomsList.emplace_back();
        entry.room.RoomName = "Room" + std::to_string(i);
        entry.room.XPRate = rooms[i].XPRate;
        entry.room.GoldGain = rooms[i].GoldGain;
        entry.room.GoldWaste = rooms[i].GoldWaste;
        entry.BotSpawn = group;
    }
}

// A character of the match: the package's character with the game's fields.
inline engine::GameObject& buildMatchCharacter(engine::Engine& e, const std::string& name, bool bot,
                                               float health = 100.0f) {
    engine::character::CharacterSetup setup;
    setup.name = name;
    setup.side = bot ? 1 : 0;
    setup.maxHealth = health;
    engine::GameObject& made = engine::character::buildCharacter(e, setup);
    made.addComponent<match::MatchCharacter>().AI_Inteligent = bot;
    return made;
}

// The game's hooks in the character package for the length of a test.
struct InstalledHooks {
    InstalledHooks() {
        match::installMatchHooks();
        shop::installInventoryHook();
    }
    ~InstalledHooks() { engine::character::resetCharacterHooks(); }
};

// The profile store and the controller in one scene; `more` adds objects after them.
class MatchTestGame : public profile_testing::ProfileTestGame {
public:
    explicit MatchTestGame(profile_testing::Prefs stored, std::vector<RoomRecord> rooms = {{}}, Builder more = {})
        : ProfileTestGame(withProfile(std::move(stored)), [rooms, more](engine::Engine& e) {
              buildController(e, rooms);
              if (more) more(e);
          }) {
        engine().step();
    }
    match::RoomController& controller() { return *match::RoomController::find(engine()); }
    engine::GameObject& object(const std::string& name) {
        return *engine().activeScene().findRoot(match::RoomController::objectName)->findChild(name);
    }

private:
    // An existing profile unless the test says otherwise.
    static profile_testing::Prefs withProfile(profile_testing::Prefs stored) {
        stored.try_emplace("SKINSDATA", "1");
        stored.try_emplace("USERNAME", "Ana");
        stored.try_emplace("LEVEL", 1);
        return stored;
    }
};

} // namespace match_testing
