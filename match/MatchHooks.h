// Plugs the match's steps into the character package: the death hook and the body parts' start
// and hit. Installed when a play scene is built.
#pragma once

namespace match {

void installMatchHooks();

} // namespace match
