// The menu's loading screen.
#include "loading/LoadingGame.h"

namespace loading {

int LoadingGame::sceneAtStart() const { return menuBuildIndex; }

} // namespace loading
