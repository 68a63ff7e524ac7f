/*
 * Enters a room by clicking the menu's own buttons and judges the outcome by what the menu and the
 * profile then show. The coins are read before and after the clicks, and the "Nomoney" notice
 * tells a refusal for lack of coins. The object paths belong to the menu scene, so menuReady()
 * should hold before enterRoomThroughMenu() is called; roomInContent() checks the number against
 * the content and writes the error message.
 */
#include "app/RoomEntry.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "profile/Coins.h"
#include "profile/PlayFabLogin.h"
#include "scenes/content/GameContent.h"

#include <ostream>

namespace app {

namespace {

constexpr int menuBuildIndex = 1;

int profileCoins(engine::Engine& engine) {
    auto* store = profile::PlayFabLogin::find(engine);
    // A missing store and a coin text that cannot be parsed both count as 0 coins.
    return store ? profile::coins::parse(store->coinString).value_or(0) : 0;
}

bool shown(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = resolveObjectPath(engine, path);
    return object && object->activeInHierarchy();
}

// False when there is no usable button at the path.
bool click(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = resolveObjectPath(engine, path);
    // Paths find inactive objects too, so a hidden button has to be ruled out here.
    auto* button = object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
    if (!button || !button->interactable) return false;
    button->click();
    return true;
}

} // namespace

bool roomInContent(const scenes::GameContent& content, int room, std::ostream& errors) {
    if (room >= 0 && std::size_t(room) < content.rooms.size()) return true;
    errors << "arena: room " << room << " was not entered: there is no room " << room << " (the rooms are 0 to "
           << content.rooms.size() - 1 << ")\n";
    return false;
}

bool menuReady(engine::Engine& engine) {
    // The scene is asked for only once the engine has started, and it must have run a frame: a
    // menu that was just loaded is not ready yet.
    return engine.started() && engine.activeScene().buildIndex() == menuBuildIndex &&
           engine.activeScene().framesRun() > 0;
}

RoomEntry enterRoomThroughMenu(engine::Engine& engine, int room) {
    RoomEntry entry;
    // Both are set, so an early return reports unchanged coins.
    entry.coinsBefore = entry.coinsAfter = profileCoins(engine);
    const std::string button = "Canvas/RoomMenu/RoomsPanel/Room" + std::to_string(room);
    const std::string nomoney = "Canvas/RoomMenu/Nomoney";
    // The notice may still be up from an earlier try; only one that appears with this click counts
    // as a refusal.
    bool nomoneyBefore = shown(engine, nomoney);
    // The order matters: the room's button is tried only after the panel was opened, because
    // click() refuses a button that is not active.
    if (!click(engine, "Canvas/RoomMenu/OpenRooms") || !click(engine, button)) {
        entry.problem = "the menu has no room " + std::to_string(room);
        return entry;
    }
    entry.coinsAfter = profileCoins(engine);
    if (shown(engine, nomoney) && !nomoneyBefore) {
        entry.problem = "the room's fee is not covered by " + std::to_string(entry.coinsBefore) + " coins";
        return entry;
    }
    entry.paid = true;
    // With 500 coins before and 400 after, the fee is 100; a room that takes nothing gives 0.
    entry.fee = entry.coinsBefore - entry.coinsAfter;
    return entry;
}

} // namespace app
