// A scene's music: the track named in `track` starts in the scene's first frame, after every start
// step (so the volumes the profile keeps are in place), crossfading from the scene before; or when
// play() is called after the track was chosen.
#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace engine {

class MusicPlayer : public Behaviour {
public:
    std::string track; // a music track's name; empty plays nothing
    void play();
    void describe(Fields& fields) const override;

protected:
    void update() override;

private:
    bool started_ = false;
};

// Marks a dialog: while it is shown the music plays quieter.
class QuietsMusic : public Behaviour {
protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
