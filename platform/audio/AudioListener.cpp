/*
 * Reports the ears to the audio system, as a point earHeight above the object and the direction of
 * its right side, and withdraws them when disabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace engine {

void AudioListener::update() {
    const Transform& transform = gameObject().transform();
    audioSystem(engine()).setListener(transform.localPosition + glm::vec3(0.0f, earHeight, 0.0f),
                                      transform.localRotation * glm::vec3(1.0f, 0.0f, 0.0f), gameObject());
}

void AudioListener::onDisable() { audioSystem(engine()).clearListener(gameObject()); }

} // namespace engine
