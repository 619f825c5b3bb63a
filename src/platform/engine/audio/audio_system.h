// The engine system that moves every audio source on by the frame's time and
// hands the mixed samples to the audio device, if there is one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/world.h"

namespace engine {

class AudioSource;

// Where mixed samples go: the SDL device, a recorder in tests.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Interleaved stereo frames at 44100 Hz, from the main thread.
  virtual void Write(const float* frames, int count) = 0;
};

// Playback follows game frames: each frame advances every playing source by
// the frame's unscaled step (a fixed step headless). While the time scale is 0
// (a full-screen advert, the game hidden) or the listener is paused, every
// source holds where it is and nothing is written, so the device falls silent.
class AudioSystem final : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::PostLateUpdate;

  void Tick(World& world) override;
  // Mixes `frames` frames of every source now (Tick calls it with the frame's
  // share); `out` null advances without mixing.
  void Render(World& world, float* out, int frames);

  void Register(AudioSource* source);                        // from AudioSource::Awake
  void AddFadeOut(const Voice& voice);                       // a stopped voice ramping down
  void SetOutput(AudioOutput* output) { output_ = output; }  // null: advance only
  AudioOutput* output() const { return output_; }
  float MasterGain(const World& world) const;
  int64_t framesRendered() const { return framesRendered_; }  // since the world began
  bool holding(const World& world) const;                     // playback stands still this frame

  float volume = 1;                // AudioListener::volume
  bool mute = false;               // AudioListener::mute
  bool pause = false;              // AudioListener::pause
  bool muteWhenUnfocused = false;  // AudioListener::muteWhenUnfocused

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Voice> fadeOuts_;
  std::vector<float> buffer_;
  AudioMixer::Limiter limiter_;  // the master bus: the sum never reaches full scale
  AudioOutput* output_ = nullptr;
  double carry_ = 0;     // the fraction of a sample frame that the last frame left over
  double lastTime_ = 0;  // the world's unscaled time at the last tick
  bool started_ = false;
  int64_t framesRendered_ = 0;
};

}  // namespace engine
