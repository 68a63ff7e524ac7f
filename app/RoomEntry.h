// Entering a room as a player does, through the menu's buttons: the room list's open button, then
// the room's button, which remembers the room, tells the loading screen its play scene, pays the fee
// (or shows the not-enough-coins panel) and starts the loading screen.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}
namespace scenes {
struct GameContent;
}

namespace app {

// The menu is loaded and its behaviours have started, so its buttons do what they are bound to.
bool menuReady(engine::Engine& engine);

struct RoomEntry {
    bool paid = false;
    int fee = 0;         // the room's entry fee
    int coinsBefore = 0; // the profile's coins before and after the click
    int coinsAfter = 0;
    std::string problem; // why the room was not entered, when it was not
};

// Whether the content has a room `room`; a command asked for one it has not tells so on `errors` and
// plays nothing, so that no coin is spent on the way to a room that is not there.
bool roomInContent(const scenes::GameContent& content, int room, std::ostream& errors);

// Clicks the buttons of `room` in the ready menu; the play scene then loads over the next frames.
RoomEntry enterRoomThroughMenu(engine::Engine& engine, int room);

} // namespace app
