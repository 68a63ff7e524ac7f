/*
 * Feeds the engine's sounds to SDL's default playback device through a mixer. The constructor
 * starts SDL's audio subsystem, opens the device, registers this object with the audio system and
 * then lets the device run; a failure at either of the first two steps leaves a warning and an
 * object that was never registered. Clips then go into the mixer from the engine's side, while
 * SDL's audio thread draws the mixed samples out.
 */
#include "app/window/SdlAudioOutput.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/core/Engine.h"

#include <SDL.h>

#include <ostream>

namespace app {

SdlAudioOutput::SdlAudioOutput(engine::Engine& engine, std::ostream& warnings) : engine_(engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnings << "arena: no sound device (" << SDL_GetError() << "); the game plays silently\n";
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    // The rate comes from the first game clip, so the clip list must not be empty.
    wanted.freq = engine::gameClips().front()->sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512; // about 12 ms: a shot is heard in the frame it is fired
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0); // SDL converts to what the device takes
    if (device_ == 0) {
        warnings << "arena: the sound device could not be opened (" << SDL_GetError() << "); the game plays silently\n";
        return;
    }
    engine::audioSystem(engine_).setDevice(this);
    // SDL opens a device paused, so no callback runs before this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // The engine lets go of this object before the device closes; a device that never opened was
    // never registered.
    if (device_ != 0) {
        engine::audioSystem(engine_).setDevice(nullptr);
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::play(const engine::SoundPlay& sound) { mixer_.play(sound.clip, sound.volume, sound.pan); }

void SdlAudioOutput::startMusic(const std::string&, const std::shared_ptr<const engine::AudioClip>& loop, double,
                                float level) {
    mixer_.setMusicLevel(level);
    mixer_.startMusic(loop);
}

void SdlAudioOutput::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer asks for 512 frames.
    output->mixer_.mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

} // namespace app
