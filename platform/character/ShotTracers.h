// The arena's recent shots as the world shows them: a tracer from the shooter's muzzle (the figure's
// whose eyes are nearest where the shot started) to where it stopped, fading over the trace's time,
// a flash at the muzzle at first and a mark where a body or a wall stopped it; and the record of
// each tracer with its ends in the world and on the screen.
#pragma once

#include "platform/render/WorldFrame.h"

namespace engine::character {

class Arena;

void drawShotTracers(const Arena& arena, WorldFrame& frame);

} // namespace engine::character
