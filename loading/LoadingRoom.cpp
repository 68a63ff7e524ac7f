// The room's loading screen.
#include "loading/LoadingRoom.h"

namespace loading {

int LoadingRoom::sceneAtStart() const { return N_Scene; }

} // namespace loading
