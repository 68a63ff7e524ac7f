// A bar of the HUD: a dark track over its image's rectangle, and the image's colour from the left
// edge over the filled part of it; recorded as kind "bar" with its `value`.
#pragma once

#include "platform/render/ScreenDrawList.h"
#include "platform/ui/Widgets.h"

namespace match {

void drawHudBar(engine::ScreenDrawList& list, const engine::Image& fill);

} // namespace match
