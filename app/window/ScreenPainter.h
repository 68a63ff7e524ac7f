// Paints a frame's screen list with ImGui's draw list, each shape cut to its clip rectangle.
#pragma once

#include "platform/render/ScreenDrawList.h"

#include <imgui.h>

namespace app {

void paintScreenList(const engine::ScreenDrawList& list, ImDrawList& draw);

} // namespace app
