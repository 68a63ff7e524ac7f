// The engine's audio: the clips and music tracks known by name, the volumes of music and effects,
// the listener that placed sounds are heard from, and the outputs every play goes to (the recording
// of the plays, the device a window opens, a capture of the mixed samples). An engine service
// (audioSystem(engine)); audio sources play through it.
//
// What decides how loud the music is heard: its volume slider, a dialog shown over the screen
// (quieter), the game paused by a time scale of 0 (silent), the fight's loudest sounds (ducked
// while they ring), and the page hidden in a browser (everything muted).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/CaptureOutput.h"
#include "platform/audio/MusicTrack.h"
#include "platform/audio/RecordingOutput.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class AudioSystem : public EngineService {
public:
    static constexpr float dialogMusicLevel = 0.35f; // under a dialog
    static constexpr float duckedMusicLevel = 0.45f; // under a shot or a death
    static constexpr float earshot = 40.0f;          // world units: a placed sound further off is not heard
    static constexpr float fullVolumeDistance = 3.0f; // closer than this a placed sound is at its full volume

    explicit AudioSystem(Engine& engine); // knows the game's clips (GameClips.h)

    void addClip(std::shared_ptr<const AudioClip> clip);                // replaces a clip of the same name
    std::shared_ptr<const AudioClip> clip(std::string_view name) const; // empty when unknown
    // Starts the named clip, heard alike in both ears at `volume` (0 to 1) times the effects volume;
    // false (nothing played) when unknown.
    bool play(std::string_view name, double gameTime, float volume = 1.0f);
    // Starts the named clip from a place in the world: quieter with its distance from the listener,
    // to the left or right by its direction. Without a listener it is heard as play() would; out of
    // earshot nothing sounds (true all the same: the clip is known).
    bool playAt(std::string_view name, double gameTime, const glm::vec3& where, float volume = 1.0f);

    // Music: tracks known by name; starting one crossfades from the track playing. The track
    // playing already goes on; an unknown name plays nothing and answers false.
    void addTrack(MusicTrack track);
    const MusicTrack* track(std::string_view name) const;
    bool playMusic(std::string_view name, double gameTime);
    const std::string& musicTrack() const { return musicTrack_; } // "" before any
    float musicLevel() const;                                     // how loud it is heard now, 0 to 1
    // The loop's samples, synthesised on first ask and kept; empty for an unknown track.
    std::shared_ptr<const AudioClip> musicLoop(std::string_view name);

    // Volumes, 0 to 1 (a number outside is taken to the nearest end, one that is none as 1).
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMuted(bool muted); // the page is hidden
    bool muted() const { return muted_; }
    // A dialog shown over the screen or hidden again; one that is gone counts no more.
    void dialogShown(GameObject& dialog, bool shown);

    // The ears: placed sounds are heard from `position`, `right` pointing to the right ear. `who`
    // is the object that hears (its own shots pass no bullet by it).
    void setListener(const glm::vec3& position, const glm::vec3& right, GameObject& who);
    void clearListener(const GameObject& who);
    std::optional<glm::vec3> listenerPosition() const;
    bool isListener(const GameObject& object) const;

    void afterFrame() override; // the music's level goes to the outputs; a capture mixes the frame

    RecordingOutput& recording() { return recording_; }
    // The device a window opened, or null to play on the recording only. Not owned.
    void setDevice(AudioOutput* device);
    // A capture of the mixed samples from now on (the music playing joins it), or null when none.
    CaptureOutput& startCapture();
    CaptureOutput* capture() { return capture_.get(); }
    void stopCapture() { capture_.reset(); }

private:
    void send(const SoundPlay& sound);
    void startMusicOn(AudioOutput& output, double gameTime);
    template <class Each>
    void eachOutput(Each each);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, MusicTrack, std::less<>> tracks_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> loops_;
    RecordingOutput recording_;
    AudioOutput* device_ = nullptr;
    std::unique_ptr<CaptureOutput> capture_;

    std::string musicTrack_;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    bool muted_ = false;
    std::vector<Ref<GameObject>> dialogs_;
    double duckedUntil_ = -1.0; // game time the loudest sound playing ends
    float sentLevel_ = -1.0f;

    struct Listener {
        glm::vec3 position{0.0f}, right{1.0f, 0.0f, 0.0f};
        Ref<GameObject> who;
    };
    Listener listener_;
};

// The engine's audio system, made on first use.
AudioSystem& audioSystem(Engine& engine);

} // namespace engine
