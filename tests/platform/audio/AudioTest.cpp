// The engine's audio: the game's clips are made and audible, the mixer keeps at most 16 voices and
// gives the oldest to a new play, and an audio source's plays reach the recording with their times.
// The music and the mix as a person hears them: a synthesised loop goes round without a seam and is
// the same every time; the mixer limits each clip's voices, places a sound between the ears,
// crossfades the music and keeps it going round; the audio system sets how loud the music is heard
// (sliders, dialogs, the pause, the fight's loudest sounds, a hidden page) and places sounds by the
// listener.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/MusicTrack.h"
#include "platform/core/Engine.h"
#include "support/TestScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

// Samples of one constant level make a mix easy to work out: the output is the sum of the levels
// times their volumes, whichever sample a voice has reached. The default voice limit equals the
// mixer's whole number of voices, so a clip's own limit takes no part unless a test asks for it.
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
    // The peak must lie above 0.2, so a silent clip fails, and at most at 1, so no clip is over
    // full scale before it is mixed.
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
    // The output interleaves the two ears: frame n has its left sample at 2n and its right one at
    // 2n + 1, so 64 frames need 128 floats.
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
    // Frame 40 lies beyond the 32 samples of the first clip. The same value at frames 0 and 40
    // means the level did not drop where that clip would have ended, so it had no voice from the
    // start of the mix.
    EXPECT_NEAR(out[2 * 40], out[0], 1e-5f);
}

TEST(AudioMixer, TheMixStaysWithinFullScaleAndVoicesEndWithTheirClips) {
    AudioMixer mixer;
    for (int i = 0; i < 4; ++i) mixer.play(constantClip("loud", 0.9f, 100));
    mixer.play(constantClip("short", 0.1f, 10));
    // A missing clip and a clip without samples are both accepted and ignored, so the count below
    // is the four loud clips and the short one.
    mixer.play(nullptr);
    mixer.play(constantClip("empty", 0.1f, 0));
    EXPECT_EQ(mixer.activeVoices(), 5) << "nothing to play takes no voice";
    // The buffer starts at 7, a value the mix cannot produce, so a frame that the mixer left
    // unwritten instead of silencing would show up.
    std::vector<float> out(2 * 150, 7.0f);
    mixer.mix(out.data(), 60);
    // Four times 0.9 and 0.1 add up to 3.7, far over full scale, so the output rests at the
    // ceiling.
    EXPECT_FLOAT_EQ(out[0], AudioMixer::ceiling) << "a loud sum stays as loud as the mix gets, under full scale";
    EXPECT_EQ(mixer.activeVoices(), 4) << "the short clip ended";
    // The loud clips have played 60 of their 100 samples, so 40 frames are left in this second
    // mix: frame 39 is the last loud one and frame 40 is silent.
    mixer.mix(out.data(), 60);
    EXPECT_FLOAT_EQ(out[2 * 39 + 1], out[0]);
    EXPECT_FLOAT_EQ(out[2 * 40], 0.0f) << "the loud clips ended after 100 samples";
    EXPECT_EQ(mixer.activeVoices(), 0);
}

struct SourceGame {
    // The errors come before the engine because the engine's initialiser calls options(), whose
    // sink writes into them; a message raised while the engine is being built needs the list to
    // exist already.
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
    // The recording is read once, after both plays, so the times must have been noted when each
    // play was made. Thirty frames are half a second, which puts the plays at 0.5 and 1.0.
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
    // Each failed play makes its own report, so the two clips give two errors, and the first one
    // names the clip in quotation marks.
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
    // Each play's time is its index, which shows which ones survive: the ten oldest, 0 to 9, are
    // dropped, so the first one kept has time 10.
    for (std::size_t i = 0; i < engine::RecordingOutput::kept + extra; ++i) recording.play({clip, double(i)});
    auto played = recording.takeNew();
    ASSERT_EQ(played.size(), engine::RecordingOutput::kept);
    EXPECT_EQ(played.front().time, double(extra));
    EXPECT_EQ(recording.dropped(), extra);
}



// Only the name and the seed differ between the tracks made here, so a difference in sound between
// two seeds comes from the seed alone. At 240 beats a minute a bar of four beats lasts one second.
engine::MusicTrack shortTrack(const char* name, int seed) {
    engine::MusicTrack track;
    track.name = name;
    track.tempo = 240.0f; // two bars: two seconds
    track.chords = {1, 5};
    track.kick = "x...x...x...x...";
    track.snare = "....x.......x...";
    track.hat = "x.x.x.x.x.x.x.x.";
    track.seed = seed;
    track.lead = engine::Waveform::Saw;
    return track;
}

// The root mean square of a stretch of the loop, a measure of its loudness. The index wraps, so a
// stretch may run over the end into the start. The samples must not be empty and the count must
// not be zero, as both are divided by.
float rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += double(samples[(from + i) % samples.size()]) * samples[(from + i) % samples.size()];
    return float(std::sqrt(sum / double(count)));
}

TEST(MusicTrack, ALoopIsTheSameEveryTimeWithinItsPeakAndGoesRoundWithoutASeam) {
    auto loop = engine::synthesiseMusic(shortTrack("test", 3));
    const auto& samples = loop->samples;
    ASSERT_EQ(samples.size(), std::size_t(2 * 44100)) << "two bars of four beats at 240 a minute";
    EXPECT_EQ(loop->name, "music:test");
    EXPECT_EQ(engine::synthesiseMusic(shortTrack("test", 3))->samples, samples) << "deterministic";
    EXPECT_NE(engine::synthesiseMusic(shortTrack("test", 4))->samples, samples) << "the seed draws another tune";
    float peak = 0.0f, widestStep = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
        // The first sample has no neighbour before it inside the loop; its step from the last
        // sample is the seam, which is compared with this widest step below.
        if (i > 0) widestStep = std::max(widestStep, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    // Across the seam the samples step no more than anywhere inside, and neither side falls silent:
    // the last notes ring on into the loop's start.
    EXPECT_LE(std::abs(samples.front() - samples.back()), widestStep);
    const std::size_t window = 441; // 10 ms
    // The windows on both sides of the seam are measured against the loudness of the whole loop,
    // so the 5 percent limit holds whatever level the track is synthesised at.
    float whole = rms(samples, 0, samples.size());
    EXPECT_GT(rms(samples, samples.size() - window, window), 0.05f * whole);
    EXPECT_GT(rms(samples, 0, window), 0.05f * whole);
}

TEST(AudioMixer, AClipSoundsAtMostItsVoiceLimitAndAPanTakesTheFarEarAway) {
    AudioMixer mixer;
    // The limit of 2 is counted per clip name: five steps leave two voices, and the shot with its
    // own limit of 4 adds one, which makes three.
    for (int i = 0; i < 5; ++i) mixer.play(constantClip("step", 0.1f, 100, 2));
    mixer.play(constantClip("shot", 0.1f, 100, 4));
    EXPECT_EQ(mixer.activeVoices("step"), 2) << "the newest two steps";
    EXPECT_EQ(mixer.activeVoices(), 3);

    struct Case {
        float pan, left, right;
    };
    // A centred sound gives both ears 0.4 times 0.5, that is 0.2. A pan lowers only the ear on the
    // far side: at 0.5 the left gets 0.2 times 1 - 0.5 = 0.1 while the right keeps 0.2, and at
    // either end the far ear gets nothing.
    for (Case each : {Case{0.0f, 0.2f, 0.2f}, Case{-1.0f, 0.2f, 0.0f}, Case{1.0f, 0.0f, 0.2f}, Case{0.5f, 0.1f, 0.2f}}) {
        SCOPED_TRACE(each.pan);
        AudioMixer placed;
        placed.play(constantClip("hit", 0.4f, 10), 0.5f, each.pan);
        std::vector<float> out(2 * 4);
        placed.mix(out.data(), 4);
        EXPECT_NEAR(out[0], each.left, 1e-6f);
        EXPECT_NEAR(out[1], each.right, 1e-6f);
    }
}

TEST(AudioMixer, MusicGoesRoundWithoutEndAndCrossfadesIntoTheNextTrack) {
    AudioMixer mixer;
    // The loops are 10 and 7 samples long, far shorter than the crossfade, so each wraps many
    // times within one mix. Their opposite levels make the balance between them readable from a
    // single sample.
    auto first = constantClip("music:a", 0.25f, 10);
    auto second = constantClip("music:b", -0.25f, 7);
    mixer.startMusic(first);
    const std::size_t fade = std::size_t(AudioMixer::crossfadeSeconds * 44100);
    std::vector<float> out(2 * (fade + 100));
    mixer.mix(out.data(), fade + 100);
    EXPECT_NEAR(out[2 * (fade + 99)], 0.25f, 1e-6f) << "faded in and still going after many rounds of its 10 samples";
    // Starting the track that is already playing must not begin a new fade; a restart would show
    // as a level below 0.25 in the very next frame.
    mixer.startMusic(first);
    mixer.mix(out.data(), 1);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f) << "the track playing goes on";
    mixer.startMusic(second);
    mixer.mix(out.data(), fade / 2);
    // At half of the fade 0.125 and -0.125 cancel out. The frame read is the last one before the
    // middle, so the tolerance is wider here than at the ends.
    EXPECT_NEAR(out[2 * (fade / 2 - 1)], 0.0f, 1e-3f) << "half way: the two tracks meet at half each";
    mixer.mix(out.data(), fade);
    EXPECT_NEAR(out[2 * (fade - 1)], -0.25f, 1e-6f) << "only the new track is left";
    mixer.setMusicLevel(0.0f);
    // One frame more than the glide lasts is mixed, so that the frame at index glide length exists
    // and can be checked for exact silence. Frame 1, read at out[2], has only just begun to fall.
    mixer.mix(out.data(), std::size_t(AudioMixer::levelGlideSeconds * 44100) + 1);
    EXPECT_LT(std::abs(out[2]), 0.25f) << "the level glides down";
    EXPECT_GT(std::abs(out[2]), 0.2f) << "without a step";
    EXPECT_EQ(out[2 * std::size_t(AudioMixer::levelGlideSeconds * 44100)], 0.0f);
}

struct AudioGame {
    // The dialog starts inactive, so the music is at its undimmed level until the test shows it.
    engine::Engine engine{testing_support::scenesOf({[](engine::Engine& e) {
        e.createObject("Dialog").setActive(false);
        e.createObject("Ears");
    }})};
    engine::AudioSystem& audio = engine::audioSystem(engine);
    AudioGame() {
        engine.step();
        audio.addTrack(shortTrack("arena", 1));
    }
    // Looks through the scene's root objects, the inactive Dialog included, and throws with the
    // wanted name when there is none, so a misspelt name does not end in a null reference.
    engine::GameObject& object(const char* name) {
        for (auto& root : engine.activeScene().roots())
            if (root->name() == name) return *root;
        throw std::runtime_error(name);
    }
};

TEST(AudioSystem, TheMusicIsHeardAtItsSliderQuieterUnderADialogAndTheLoudestSoundsSilentPausedOrHidden) {
    AudioGame game;
    auto& audio = game.audio;
    EXPECT_FALSE(audio.playMusic("no such track", 0.0));
    ASSERT_TRUE(audio.playMusic("arena", 0.0));
    audio.setMusicVolume(0.8f);
    engine::GameObject& dialog = game.object("Dialog");
    struct Case {
        const char* what;
        std::function<void()> change;
        float heard;
    };
    const double now = game.engine.time().time;
    // The cases run in this order on one game, each change building on the state the earlier ones
    // left, so they cannot be reordered or run alone. Hiding the dialog only deactivates its
    // object and tells the audio system nothing, yet the level must come back. The last slider
    // value of 3 is held at 1.
    std::vector<Case> cases{
        {"the slider", [] {}, 0.8f},
        {"a dialog shown", [&] { dialog.setActive(true); audio.dialogShown(dialog, true); },
         0.8f * engine::AudioSystem::dialogMusicLevel},
        {"the dialog hidden", [&] { dialog.setActive(false); }, 0.8f},
        {"a rifle shot", [&] { audio.play("rifle", now); }, 0.8f * engine::AudioSystem::duckedMusicLevel},
        {"the shot rung out", [&] { game.engine.stepSeconds(0.5); }, 0.8f},
        {"paused", [&] { game.engine.setTimeScale(0.0f); }, 0.0f},
        {"going on", [&] { game.engine.setTimeScale(1.0f); }, 0.8f},
        {"the page hidden", [&] { audio.setMuted(true); }, 0.0f},
        {"shown again", [&] { audio.setMuted(false); }, 0.8f},
        {"a slider beyond its end", [&] { audio.setMusicVolume(3.0f); }, 1.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.change();
        // The level is read right after the change with no frame stepped in between, except where
        // the change itself steps the engine.
        EXPECT_NEAR(audio.musicLevel(), each.heard, 1e-6f);
    }
    auto played = audio.recording().takeNew();
    ASSERT_FALSE(played.empty());
    // The music was the first play recorded; the rifle shot comes after it in the same list.
    EXPECT_EQ(played.front().clip, "music:arena");
    EXPECT_FLOAT_EQ(played.front().volume, 1.0f) << "started before the slider was set";
}

TEST(AudioSystem, APlacedSoundIsQuieterFartherAwayOnTheSideItComesFromAndUnheardOutOfEarshot) {
    AudioGame game;
    auto& audio = game.audio;
    audio.setEffectsVolume(0.5f);
    // Without a listener the position is ignored: the sound is recorded at the plain effects
    // volume of 0.5 although it is 10 m from the origin.
    audio.playAt("step", 0.0, {10.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(audio.recording().takeNew().at(0).volume, 0.5f) << "no listener: heard as a sound of the screen";
    // Facing -z, the right ear points along +x.
    audio.setListener({0.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, game.object("Ears"));
    struct Case {
        glm::vec3 where;
        float volume, pan;
    };
    // The sounds lie at the listener's own height of 1.5, so the distances are simply 2, 10, 10
    // and 20. At 2 m the volume is still the full 0.5. The same distance to the right and to the
    // left gives the same volume with opposite pans, while a sound straight ahead or straight
    // behind has a pan of 0.
    for (Case each : {Case{{0.0f, 1.5f, -2.0f}, 0.5f, 0.0f}, Case{{10.0f, 1.5f, 0.0f}, 0.5f * 0.6574f, 1.0f},
                      Case{{-10.0f, 1.5f, 0.0f}, 0.5f * 0.6574f, -1.0f}, Case{{0.0f, 1.5f, 20.0f}, 0.5f * 0.2922f, 0.0f}}) {
        SCOPED_TRACE(each.where.x + each.where.z);
        ASSERT_TRUE(audio.playAt("step", 0.0, each.where));
        // Taking the plays empties the recording, so each case finds only its own sound there.
        auto played = audio.recording().takeNew();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NEAR(played[0].volume, each.volume, 1e-3f);
        EXPECT_NEAR(played[0].pan, each.pan, 1e-4f);
    }
    // A sound one metre beyond earshot still answers true, as an audible one does, but leaves no
    // play in the recording; the return value does not tell whether it was heard.
    EXPECT_TRUE(audio.playAt("step", 0.0, {0.0f, 1.5f, engine::AudioSystem::earshot + 1.0f}));
    EXPECT_TRUE(audio.recording().takeNew().empty()) << "out of earshot";
}

} // namespace
