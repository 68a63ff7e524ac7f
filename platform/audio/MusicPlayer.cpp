/*
 * Asks the audio system for the scene's music once, and tells it when a dialog's object is enabled
 * or disabled so that the music can quieten.
 */
#include "platform/audio/MusicPlayer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace engine {

void MusicPlayer::update() {
    if (started_) return;
    started_ = true;
    play();
}

void MusicPlayer::play() {
    // Set here too, so that a play() before the first update is not repeated by it.
    started_ = true;
    if (track.empty()) return;
    if (!audioSystem(engine()).playMusic(track, engine().time().time))
        engine().reportError("MusicPlayer on " + gameObject().name() + ": no music track named \"" + track + "\"");
}

void MusicPlayer::describe(Fields& fields) const { fields.add("track", track); }

void QuietsMusic::onEnable() { audioSystem(engine()).dialogShown(gameObject(), true); }
void QuietsMusic::onDisable() { audioSystem(engine()).dialogShown(gameObject(), false); }

} // namespace engine
