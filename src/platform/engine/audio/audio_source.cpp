/*
 * Changes the state of a source's voices between frames; the audio system reads that state and
 * moves the positions when it renders. Where a playing sound is cut, a copy goes to the system to
 * ramp down while the original stops, pauses or jumps at once. The listener's static settings at
 * the end are fields of the current world's audio system.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_system.h"

namespace engine {

void AudioSource::Awake() {
  world().GetSystem<AudioSystem>().Register(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::FadeOut(const Voice& voice) {
  if (!voice.active()) return;
  // Only a device can hear a click; systems may be gone already while the
  // world is torn down.
  AudioSystem* system = world().FindSystem<AudioSystem>();
  if (!system || !system->output()) return;
  // The copy keeps the clip, position and volume of the last mix, so the tail carries on exactly
  // where the sound was cut.
  Voice tail = voice;
  tail.fadeOutLength = tail.fadeOutLeft = AudioMixer::kFadeFrames;
  system->AddFadeOut(tail);
}

void AudioSource::Play() {
  if (!clip) return;
  if (voice_.playing && !voice_.paused) {
    // Must come before the position and clip change, or the tail would play from the wrong place.
    FadeOut(voice_);
    voice_.position = 0;
  } else if (voice_.clip != clip) {
    voice_.position = 0;  // a position kept from another clip means nothing here
  }
  voice_.clip = clip;
  voice_.playing = true;
  voice_.paused = false;
  voice_.fadeOutLeft = voice_.fadeOutLength = 0;
  // Starting mid-clip would jump from silence to a loud sample, so it ramps up; a start at frame 0
  // keeps its full attack.
  voice_.fadeInLeft = voice_.position > 0 ? AudioMixer::kFadeFrames : 0;
}

void AudioSource::Stop() {
  // Runs before playing is cleared, because FadeOut ignores inactive voices.
  FadeOut(voice_);
  // Taken by value, so the volume scaling touches only the tail's copy.
  for (Voice v : oneShots_) {
    v.volume *= std::clamp(volume, 0.0f, 1.0f);  // the tail mixes without the source's volume
    FadeOut(v);
  }
  oneShots_.clear();
  voice_.playing = false;
  voice_.paused = false;
  voice_.position = 0;
}

void AudioSource::Pause() {
  if (!voice_.playing || voice_.paused) return;
  // Also has to precede the flag change. One-shots are not paused and play on.
  FadeOut(voice_);
  voice_.paused = true;
}

void AudioSource::UnPause() {
  if (!voice_.paused) return;
  voice_.paused = false;
  voice_.fadeInLeft = AudioMixer::kFadeFrames;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  // An empty clip's voice would never be active, so the mixer would never finish it and it would
  // stay in the list.
  if (!oneShot || oneShot->samples() == 0) return;
  Voice v;
  v.clip = std::move(oneShot);
  v.volume = std::clamp(volumeScale, 0.0f, 1.0f);
  v.playing = true;
  oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
  if (voice_.active()) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active(); });
}

float AudioSource::time() const {
  return static_cast<float>(voice_.seconds());
}

void AudioSource::SetTime(float seconds) {
  // A stopped source adopts the current clip, so the time is clamped to the clip that Play will
  // start; a playing or paused one keeps its own.
  if (!voice_.playing) voice_.clip = clip;
  if (voice_.active()) {
    FadeOut(voice_);
    voice_.fadeInLeft = AudioMixer::kFadeFrames;
  }
  voice_.SetSeconds(seconds);
}

int AudioSource::timeSamples() const {
  return voice_.frame();
}

void AudioSource::SetTimeSamples(int frame) {
  // SetTime does the clip choice and fades; the position is then set again from the integer,
  // because float seconds are too coarse. From 256 s on they step by 1/32768 s, about 1.35 frames.
  SetTime(static_cast<float>(static_cast<double>(frame) / AudioClip::kFrequency));
  int frames = voice_.clip ? voice_.clip->samples() : 0;
  voice_.position = int64_t{std::clamp(frame, 0, std::max(0, frames - 1))} << Voice::kFractionBits;
}

// --- listener ---

namespace {
AudioSystem& Listener() {
  return World::Current().GetSystem<AudioSystem>();
}
}  // namespace

float AudioListener::volume() {
  return Listener().volume;
}
void AudioListener::SetVolume(float volume) {
  Listener().volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::mute() {
  return Listener().mute;
}
void AudioListener::SetMute(bool mute) {
  Listener().mute = mute;
}
bool AudioListener::pause() {
  return Listener().pause;
}
void AudioListener::SetPause(bool pause) {
  Listener().pause = pause;
}
bool AudioListener::muteWhenUnfocused() {
  return Listener().muteWhenUnfocused;
}
void AudioListener::SetMuteWhenUnfocused(bool mute) {
  Listener().muteWhenUnfocused = mute;
}

}  // namespace engine
