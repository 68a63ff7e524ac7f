// The spinner.
#include "loading/RotateBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace loading {

void RotateBar::describe(engine::Fields& fields) const { fields.add("speed", speed); }

// At speed 3, a frame of 0.02 seconds adds 0.06 degrees; a negative speed turns the other way.
void RotateBar::update() { gameObject().transform().rotate({0.0f, 0.0f, speed * engine().time().deltaTime}); }

} // namespace loading
