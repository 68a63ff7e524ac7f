// The room menu's loading screen: loads the play scene whose build index is in N_Scene. The room
// menu writes N_Scene and then activates the screen's object; N_Scene is read once, at start.
#pragma once

#include "loading/LoadingScreen.h"

namespace loading {

class LoadingRoom : public LoadingScreen {
public:
    int N_Scene = 0; // build index of the scene to load; a value written after start is not read

    void describe(engine::Fields& fields) const override;

protected:
    int sceneAtStart() const override;
};

} // namespace loading
