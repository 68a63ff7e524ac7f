// The button click sound.
#include "shop/SoundsButtons.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace shop {

// Gives the source the Button clip on each press, then starts it; without a source it reports an
// error and stops.
void SoundsButtons::PlayButton() {
    if (!Audio) return engine().reportError("SoundsButtons: no audio source (Audio)");
    Audio->clip = Button;
    Audio->play();
}

void SoundsButtons::describe(engine::Fields& fields) const { fields.add("Audio", Audio).add("Button", Button); }

} // namespace shop
