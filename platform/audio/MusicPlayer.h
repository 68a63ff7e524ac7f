// A scene's music: the track named in `track` starts when the component starts (crossfading from
// the scene before), or when play() is called after the track was chosen.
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
    void start() override { play(); }
};

// Marks a dialog: while it is shown the music plays quieter.
class QuietsMusic : public Behaviour {
protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
