// The boot scene's loading screen: loads the menu (build index 1) as soon as it starts.
#pragma once

#include "loading/LoadingScreen.h"

namespace loading {

class LoadingGame : public LoadingScreen {
public:
    static constexpr int menuBuildIndex = 1;

protected:
    int sceneAtStart() const override;
};

} // namespace loading
