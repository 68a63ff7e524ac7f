#include "platform/audio/MusicPlayer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace engine {

void MusicPlayer::play() {
    if (track.empty()) return;
    if (!audioSystem(engine()).playMusic(track, engine().time().time))
        engine().reportError("MusicPlayer on " + gameObject().name() + ": no music track named \"" + track + "\"");
}

void MusicPlayer::describe(Fields& fields) const { fields.add("track", track); }

void QuietsMusic::onEnable() { audioSystem(engine()).dialogShown(gameObject(), true); }
void QuietsMusic::onDisable() { audioSystem(engine()).dialogShown(gameObject(), false); }

} // namespace engine
