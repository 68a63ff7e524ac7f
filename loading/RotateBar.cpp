// The spinner.
#include "loading/RotateBar.h"

#include "platform/core/Engine.h"

namespace loading {

void RotateBar::update() { gameObject().transform().rotate({0.0f, 0.0f, speed * engine().time().deltaTime}); }

} // namespace loading
