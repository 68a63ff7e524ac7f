/*
 * Carries the three options between the settings store, a plain struct and the engine's audio and
 * vibration. Reading writes nothing back, so a default used for an absent key stays out of the
 * store until one of the two writers runs. Storing and applying are separate: a change that must
 * both take effect now and be kept needs both calls.
 */
#include "profile/SoundOptions.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Vibration.h"
#include "profile/ProfileKeys.h"

#include <algorithm>
#include <cmath>

namespace profile {

namespace {
float storedVolume(engine::Engine& engine, const char* key, float firstRun) {
    auto& settings = engine.settings();
    if (!settings.hasKey(key)) return firstRun;
    float value = settings.getFloat(key);
    // NaN is tested first because std::clamp would hand it through, every comparison with it being
    // false; 1.4 becomes 1 and -0.2 becomes 0.
    return std::isnan(value) ? firstRun : std::clamp(value, 0.0f, 1.0f);
}
} // namespace

SoundOptions storedSoundOptions(engine::Engine& engine) {
    SoundOptions options;
    options.music = storedVolume(engine, keys::MUSICVOLUME, SoundOptions::firstRunMusic);
    options.effects = storedVolume(engine, keys::EFFECTSVOLUME, SoundOptions::firstRunEffects);
    auto& settings = engine.settings();
    // An absent key would read as 0, the same as switched off, so the struct's default stands
    // unless the key exists.
    if (settings.hasKey(keys::VIBRATION)) options.vibration = settings.getInt(keys::VIBRATION) != 0;
    return options;
}

void writeFirstRunSoundOptions(engine::Engine& engine) {
    auto& settings = engine.settings();
    // Each key is tested by itself, so stored choices survive and a repeated call changes nothing.
    if (!settings.hasKey(keys::MUSICVOLUME)) settings.setFloat(keys::MUSICVOLUME, SoundOptions::firstRunMusic);
    if (!settings.hasKey(keys::EFFECTSVOLUME)) settings.setFloat(keys::EFFECTSVOLUME, SoundOptions::firstRunEffects);
    if (!settings.hasKey(keys::VIBRATION)) settings.setInt(keys::VIBRATION, SoundOptions::firstRunVibration ? 1 : 0);
}

void storeSoundOptions(engine::Engine& engine, const SoundOptions& options) {
    auto& settings = engine.settings();
    settings.setFloat(keys::MUSICVOLUME, options.music);
    settings.setFloat(keys::EFFECTSVOLUME, options.effects);
    settings.setInt(keys::VIBRATION, options.vibration ? 1 : 0);
}

void applySoundOptions(engine::Engine& engine, const SoundOptions& options) {
    engine::audioSystem(engine).setMusicVolume(options.music);
    engine::audioSystem(engine).setEffectsVolume(options.effects);
    engine::vibration(engine).setEnabled(options.vibration);
}

} // namespace profile
