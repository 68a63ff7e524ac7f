// The window's sound device: without one the game warns once and plays silently; with one, the
// engine's plays reach its mixer.
#include "app/window/SdlAudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// Picks SDL's audio driver for one test.
class AudioDriver {
public:
    // SDL reads this variable when its audio starts, so a test declares the driver before it opens
    // the output. Declared first, it is also destroyed last, after the output has gone.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioOutput, NoSoundDeviceIsOneWarningAndTheGamePlaysSilently) {
    AudioDriver driver("no-such-device");
    engine::Engine engine{engine::SceneRegistry{}};
    std::ostringstream warnings;
    {
        // The inner block ends the output before the engine, and the warnings and the recording
        // are checked after that. The play succeeds although no voice reaches the mixer.
        app::SdlAudioOutput output(engine, warnings);
        EXPECT_FALSE(output.open());
        EXPECT_TRUE(engine::audioSystem(engine).play("pistol", 0.0)) << "the recording still hears it";
        EXPECT_EQ(output.mixer().activeVoices(), 0);
    }
    EXPECT_NE(warnings.str().find("plays silently"), std::string::npos) << warnings.str();
    EXPECT_EQ(engine::audioSystem(engine).recording().takeNew().size(), 1u);
}

TEST(SdlAudioOutput, AnOpenDeviceMixesWhatTheEnginePlaysAndIsLetGoWithTheOutput) {
    // SDL's dummy driver opens without sound hardware, so the test also runs on a machine that has
    // none.
    AudioDriver driver("dummy");
    engine::Engine engine{engine::SceneRegistry{}};
    std::ostringstream warnings;
    {
        app::SdlAudioOutput output(engine, warnings);
        ASSERT_TRUE(output.open()) << warnings.str();
        engine::audioSystem(engine).play("death", 0.0);
        EXPECT_EQ(output.mixer().activeVoices(), 1);
    }
    // The output is destroyed by now, and a play must still succeed without it.
    EXPECT_TRUE(engine::audioSystem(engine).play("click", 0.0)) << "no device left behind to play on";
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
