// The room's loading screen.
#include "loading/LoadingRoom.h"

#include "platform/core/Fields.h"

namespace loading {

void LoadingRoom::describe(engine::Fields& fields) const {
    LoadingScreen::describe(fields);
    fields.add("N_Scene", N_Scene);
}

int LoadingRoom::sceneAtStart() const { return N_Scene; }

} // namespace loading
