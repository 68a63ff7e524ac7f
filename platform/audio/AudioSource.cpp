/*
 * Starts clips by name through the engine's audio system at the current game time. The component
 * also counts its plays and reports an unknown name, while the free functions drop the false
 * answer.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace engine {

void AudioSource::play() {
    // Count and name are set before the clip is looked up, so a failed play shows in both.
    ++playCount_;
    lastPlayed_ = clip;
    if (!audioSystem(engine()).play(clip, engine().time().time))
        engine().reportError("AudioSource on " + gameObject().name() + ": no clip named \"" + clip + "\"");
}

void playSound(const Component& from, std::string_view clip) {
    audioSystem(from.engine()).play(clip, from.engine().time().time);
}

void playSoundAt(const Component& from, std::string_view clip, const glm::vec3& where) {
    audioSystem(from.engine()).playAt(clip, from.engine().time().time, where);
}

void AudioSource::describe(Fields& fields) const { fields.add("clip", clip).add("playCount", playCount_); }

} // namespace engine
