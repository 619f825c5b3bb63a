// A component that plays one clip (and any number of one-shots) through the
// world's audio system. Playback moves with game frames, so headless runs and
// the window see the same `isPlaying` and `time` frame for frame.
#pragma once

#include <vector>

#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;        // what Play plays
  float volume = 1;         // 0..1, applied at once
  float pitch = 1;          // playback speed, 0.05..4
  bool loop = false;        // start again at the end instead of stopping
  bool mute = false;        // keeps playing, silently
  bool playOnAwake = true;  // plays whenever the source becomes enabled

  // Starts the clip: from the start when it is already playing, otherwise from
  // `time` (0 after Stop or a finished clip, kept after Pause or SetTime).
  void Play();
  void Stop();   // stops the clip and the one-shots; time goes back to 0
  void Pause();  // holds the position; isPlaying reads false until UnPause or Play
  void UnPause();
  // Plays a clip once on top of whatever this source plays, at its volume.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  bool isPlaying() const;  // the clip or a one-shot is playing, not paused
  float time() const;      // seconds into the clip
  void SetTime(float seconds);
  int timeSamples() const;  // frames into the clip
  void SetTimeSamples(int frame);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Read by the audio system as it mixes.
  Voice& voice() { return voice_; }
  std::vector<Voice>& oneShots() { return oneShots_; }

 private:
  void FadeOut(const Voice& voice);  // hands a copy to the system to ramp down
  Voice voice_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
