#include "app/window/ArenaView.h"

#include "platform/core/Engine.h"

namespace app {

void ArenaView::draw(DrawnItems&) {}

} // namespace app
