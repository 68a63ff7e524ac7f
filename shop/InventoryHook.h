// Plugs the starting weapons into the character package's inventory wake pass. Installed when a
// play scene is built.
#pragma once

namespace shop {

void installInventoryHook();

} // namespace shop
