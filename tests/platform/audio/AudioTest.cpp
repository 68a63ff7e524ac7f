// The engine's audio: the game's clips are made and audible, the mixer keeps at most 16 voices and
// gives the oldest to a new play, and an audio source's plays reach the recording with their times.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/core/Engine.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

std::shared_ptr<const AudioClip> constantClip(const char* name, float level, std::size_t length,
                                              int voiceLimit = AudioMixer::voiceCount) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(length, level);
    clip->voiceLimit = voiceLimit;
    return clip;
}

TEST(GameClips, EveryClipOfTheGameIsMadeAudibleAndWithinFullScale) {
    engine::Engine game{testing_support::scenesOf({})};
    engine::AudioSystem& audio = engine::audioSystem(game);
    for (const char* name : {"click", "pistol", "rifle", "knife", "hit", "death", "level-up", "coins"}) {
        SCOPED_TRACE(name);
        auto clip = audio.clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->seconds(), 0.02);
        EXPECT_LT(clip->seconds(), 1.0) << "a sound of the game is short";
        float peak = 0.0f;
        for (float sample : clip->samples) peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_NE(audio.clip("pistol")->samples, audio.clip("rifle")->samples);
}

TEST(AudioMixer, SeventeenOverlappingPlaysKeepSixteenVoicesAndTheNewestTakesTheOldest) {
    AudioMixer mixer;
    std::vector<float> out(2 * 64);
    mixer.play(constantClip("first", 0.5f, 32)); // ends first, so its voice is the one taken
    for (int i = 1; i < AudioMixer::voiceCount; ++i) mixer.play(constantClip("long", 0.01f, 1000));
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::voiceCount);
    mixer.play(constantClip("seventeenth", -0.02f, 1000));
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::voiceCount);
    mixer.mix(out.data(), 64);
    // 15 voices of 0.01 and the seventeenth's -0.02; the first's 0.5 is not heard any more.
    EXPECT_NEAR(out[0], 15 * 0.01f - 0.02f, 1e-5f);
    EXPECT_NEAR(out[1], out[0], 1e-5f) << "heard alike in both ears";
    EXPECT_NEAR(out[2 * 40], out[0], 1e-5f);
}

TEST(AudioMixer, TheMixStaysWithinFullScaleAndVoicesEndWithTheirClips) {
    AudioMixer mixer;
    for (int i = 0; i < 4; ++i) mixer.play(constantClip("loud", 0.9f, 100));
    mixer.play(constantClip("short", 0.1f, 10));
    mixer.play(nullptr);
    mixer.play(constantClip("empty", 0.1f, 0));
    EXPECT_EQ(mixer.activeVoices(), 5) << "nothing to play takes no voice";
    std::vector<float> out(2 * 150, 7.0f);
    mixer.mix(out.data(), 60);
    EXPECT_GT(out[0], 0.95f) << "a loud sum stays loud";
    EXPECT_LT(out[0], 1.0f) << "and under full scale";
    EXPECT_EQ(mixer.activeVoices(), 4) << "the short clip ended";
    mixer.mix(out.data(), 60);
    EXPECT_FLOAT_EQ(out[2 * 39 + 1], out[0]);
    EXPECT_FLOAT_EQ(out[2 * 40], 0.0f) << "the loud clips ended after 100 samples";
    EXPECT_EQ(mixer.activeVoices(), 0);
}

struct SourceGame {
    std::vector<std::string> errors;
    engine::Engine engine{testing_support::scenesOf({[](engine::Engine& e) {
                              e.createObject("Speaker").addComponent<engine::AudioSource>();
                          }}),
                          options()};
    engine::EngineOptions options() {
        engine::EngineOptions made;
        made.errorSink = [this](const std::string& message) { errors.push_back(message); };
        return made;
    }
    engine::AudioSource& source() { return *engine.find("Speaker")->getComponent<engine::AudioSource>(); }
};

TEST(AudioSource, PlaysReachTheRecordingWithTheirGameTimeOnceEach) {
    SourceGame game;
    game.engine.stepFrames(30);
    game.source().clip = "coins";
    game.source().play();
    game.engine.stepFrames(30);
    game.source().clip = "click";
    game.source().play();
    auto played = engine::audioSystem(game.engine).recording().takeNew();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "coins");
    EXPECT_NEAR(played[0].time, 0.5, 1e-6);
    EXPECT_EQ(played[1].clip, "click");
    EXPECT_NEAR(played[1].time, 1.0, 1e-6);
    EXPECT_TRUE(engine::audioSystem(game.engine).recording().takeNew().empty()) << "each play is told once";
    EXPECT_TRUE(game.errors.empty());
}

TEST(AudioSource, AnUnknownOrEmptyClipPlaysNothingAndIsReported) {
    SourceGame game;
    game.engine.step();
    for (const char* clip : {"trumpet", ""}) {
        game.source().clip = clip;
        game.source().play();
    }
    EXPECT_TRUE(engine::audioSystem(game.engine).recording().takeNew().empty());
    ASSERT_EQ(game.errors.size(), 2u);
    EXPECT_NE(game.errors[0].find("\"trumpet\""), std::string::npos) << game.errors[0];
}

TEST(RecordingOutput, ALongRunKeepsOnlyTheLatestPlaysAndCountsTheOthers) {
    engine::RecordingOutput recording;
    auto clip = constantClip("hit", 0.1f, 4);
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < engine::RecordingOutput::kept + extra; ++i) recording.play({clip, double(i)});
    auto played = recording.takeNew();
    ASSERT_EQ(played.size(), engine::RecordingOutput::kept);
    EXPECT_EQ(played.front().time, double(extra));
    EXPECT_EQ(recording.dropped(), extra);
}

} // namespace
