/*
 * Turns plays asked for by name into sounds on the outputs. A play looks up its clip, works out
 * volume and pan, and send() hands the same SoundPlay to the recording, then to the device and the
 * capture if there are such. Music is started once by playMusic(), but its level is worked out
 * anew in afterFrame() from slider, mute, pause, dialogs and ducking, so a change to one of these
 * reaches the outputs only when that runs.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/GameClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN is caught first because clamp compares, and NaN would pass through it.
float volumeWithin(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }
} // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    for (const auto& each : gameClips()) addClip(each);
}

void AudioSystem::addClip(std::shared_ptr<const AudioClip> clip) {
    if (clip) clips_[clip->name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

template <class Each>
void AudioSystem::eachOutput(Each each) {
    each(static_cast<AudioOutput&>(recording_));
    if (device_) each(*device_);
    if (capture_) each(static_cast<AudioOutput&>(*capture_));
}

void AudioSystem::send(const SoundPlay& sound) {
    // The later end wins: after a sound ringing until 10.26, one that ends at 10.23 does not cut
    // the ducking short.
    if (sound.clip->ducksMusic) duckedUntil_ = std::max(duckedUntil_, sound.gameTime + sound.clip->seconds());
    eachOutput([&](AudioOutput& output) { output.play(sound); });
}

bool AudioSystem::play(std::string_view name, double gameTime, float volume) {
    auto found = clip(name);
    if (!found) return false;
    float heard = muted_ ? 0.0f : volumeWithin(volume) * effectsVolume_;
    send({found, gameTime, heard, 0.0f});
    return true;
}

bool AudioSystem::playAt(std::string_view name, double gameTime, const glm::vec3& where, float volume) {
    auto found = clip(name);
    if (!found) return false;
    // An object that has gone away leaves its Ref empty, so this also covers a listener destroyed
    // without clearListener().
    if (!listener_.who) return play(name, gameTime, volume);
    glm::vec3 offset = where - listener_.position;
    float distance = glm::length(offset);
    // Written as a negated comparison so that a NaN distance is out of earshot too.
    if (!(distance <= earshot)) return true;
    // Full volume up close, then falling with the distance, to nothing at the edge of earshot.
    float far = std::max(0.0f, distance - fullVolumeDistance) / (earshot - fullVolumeDistance);
    // Squared, so it falls quickly at first: at 21.5 units far is 18.5 / 37 = 0.5 and a quarter of
    // the volume is left.
    float byDistance = (1.0f - far) * (1.0f - far);
    // The cosine between the sound's direction and the right ear: 1 straight right, 0 ahead,
    // behind or above. A sound on top of the listener has no direction and stays in the middle,
    // which also avoids dividing by zero.
    float pan = distance > 1e-3f ? glm::dot(offset / distance, listener_.right) : 0.0f;
    float heard = muted_ ? 0.0f : volumeWithin(volume) * byDistance * effectsVolume_;
    send({found, gameTime, heard, std::clamp(pan, -1.0f, 1.0f)});
    return true;
}

void AudioSystem::addTrack(MusicTrack track) {
    if (const MusicTrack* known = this->track(track.name); known && *known == track) return; // its loop stays
    // The samples kept under this name belong to the old notes; without them musicLoop()
    // synthesises the new ones when next asked.
    loops_.erase(track.name);
    std::string name = track.name;
    tracks_[name] = std::move(track);
}

const MusicTrack* AudioSystem::track(std::string_view name) const {
    auto found = tracks_.find(name);
    return found == tracks_.end() ? nullptr : &found->second;
}

std::shared_ptr<const AudioClip> AudioSystem::musicLoop(std::string_view name) {
    if (auto kept = loops_.find(name); kept != loops_.end()) return kept->second;
    const MusicTrack* known = track(name);
    if (!known) return nullptr;
    auto loop = synthesiseMusic(*known);
    loops_.emplace(std::string(name), loop);
    return loop;
}

bool AudioSystem::playMusic(std::string_view name, double gameTime) {
    if (!track(name)) return false;
    if (musicTrack_ == name) return true;
    // Set before the outputs are told, since startMusicOn() reads the name from here.
    musicTrack_ = std::string(name);
    eachOutput([&](AudioOutput& output) { startMusicOn(output, gameTime); });
    // The outputs were given this level with the track, so afterFrame() need not send it again.
    sentLevel_ = musicLevel();
    return true;
}

// Music is synthesised only for an output that mixes it, so a headless run pays nothing for it.
void AudioSystem::startMusicOn(AudioOutput& output, double gameTime) {
    if (musicTrack_.empty()) return;
    auto loop = output.wantsSamples() ? musicLoop(musicTrack_) : nullptr;
    output.startMusic(musicTrack_, loop, gameTime, musicLevel());
}

float AudioSystem::musicLevel() const {
    if (muted_ || engine_.time().timeScale <= 0.0f) return 0.0f;
    float level = musicVolume_;
    // Several dialogs quieten no more than one, but a dialog and a duck multiply: a slider at 0.8
    // gives 0.8 * 0.35 * 0.45 = 0.126.
    bool dialog = std::any_of(dialogs_.begin(), dialogs_.end(),
                              [](const Ref<GameObject>& each) { return each && each->activeInHierarchy(); });
    if (dialog) level *= dialogMusicLevel;
    if (engine_.time().time < duckedUntil_) level *= duckedMusicLevel;
    return level;
}

void AudioSystem::setMusicVolume(float volume) { musicVolume_ = volumeWithin(volume); }
void AudioSystem::setEffectsVolume(float volume) { effectsVolume_ = volumeWithin(volume); }
void AudioSystem::setMuted(bool muted) { muted_ = muted; }
void AudioSystem::dialogShown(GameObject& dialog, bool shown) {
    // Takes out this dialog as well as those that are gone, so showing it twice leaves one entry
    // and hiding it once is enough.
    std::erase_if(dialogs_, [&](const Ref<GameObject>& each) { return !each || each.get() == &dialog; });
    if (shown) dialogs_.emplace_back(dialog);
}

void AudioSystem::setListener(const glm::vec3& position, const glm::vec3& right, GameObject& who) {
    glm::vec3 flat{right.x, 0.0f, right.z};
    listener_.position = position;
    // Laid flat so that a tilted head does not shift the pan; if right points straight up or down,
    // the last usable direction stays.
    if (glm::length(flat) > 1e-4f) listener_.right = glm::normalize(flat);
    listener_.who = who;
}

void AudioSystem::clearListener(const GameObject& who) {
    // Only the present listener can clear itself, so an old one leaving late does not silence its
    // successor.
    if (listener_.who.get() == &who) listener_.who = nullptr;
}

std::optional<glm::vec3> AudioSystem::listenerPosition() const {
    if (!listener_.who) return std::nullopt;
    return listener_.position;
}

bool AudioSystem::isListener(const GameObject& object) const { return listener_.who.get() == &object; }

void AudioSystem::afterFrame() {
    float level = musicLevel();
    if (level != sentLevel_) {
        sentLevel_ = level;
        if (device_) device_->setMusicLevel(level);
        if (capture_) capture_->setMusicLevel(level);
    }
    // After the level is set, so that this frame is mixed towards it. Unscaled time keeps the
    // capture running while the game is paused.
    if (capture_) capture_->advance(engine_.time().unscaledDeltaTime);
}

void AudioSystem::setDevice(AudioOutput* device) {
    device_ = device;
    if (device_) startMusicOn(*device_, engine_.time().time);
}

CaptureOutput& AudioSystem::startCapture() {
    // The game's clips share one sample rate, so the first speaks for them. An earlier capture is
    // destroyed here, and references to it end.
    capture_ = std::make_unique<CaptureOutput>(gameClips().front()->sampleRate);
    startMusicOn(*capture_, engine_.time().time);
    return *capture_;
}

AudioSystem& audioSystem(Engine& engine) { return engine.service<AudioSystem>(); }

} // namespace engine
