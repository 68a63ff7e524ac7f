// The player's sound options, kept in the settings store: the music and effects volumes ("MUSICVOLUME",
// "EFFECTSVOLUME", floats 0 to 1) and whether the phone vibrates ("VIBRATION", int 1 or 0). Read when
// the profile loads and applied to the engine's audio at once; the settings panel changes them.
#pragma once

namespace engine {
class Engine;
}

namespace profile {

struct SoundOptions {
    static constexpr float firstRunMusic = 0.7f;
    static constexpr float firstRunEffects = 1.0f;
    static constexpr bool firstRunVibration = true;

    float music = firstRunMusic;
    float effects = firstRunEffects;
    bool vibration = firstRunVibration;
};

// The stored options; an absent key reads as its first-run value, a volume outside 0 to 1 as the
// nearest end (one that is no number as its first-run value).
SoundOptions storedSoundOptions(engine::Engine& engine);
// Writes the first-run value of each option whose key is absent.
void writeFirstRunSoundOptions(engine::Engine& engine);
void storeSoundOptions(engine::Engine& engine, const SoundOptions& options);
// The volumes go to the engine's audio and the vibration setting to its vibration, from now on.
void applySoundOptions(engine::Engine& engine, const SoundOptions& options);

} // namespace profile
