// The software mixer: plays voices (a clip, a position and a gain) into an
// interleaved stereo buffer at 44100 Hz. Positions are fixed point, so mixing
// and advancing without output (headless) move a voice exactly alike.
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/audio/audio_clip.h"

namespace engine {

// One clip being played.
struct Voice {
  static constexpr int kFractionBits = 32;
  static constexpr int64_t kOne = int64_t{1} << kFractionBits;  // one clip frame

  AudioClipPtr clip;
  int64_t position = 0;  // clip frames, 32.32 fixed point
  float volume = 1;      // 0..1
  float pitch = 1;       // playback speed, 0.05..4
  bool loop = false;     // wraps to the start; otherwise stops at the clip's end
  bool mute = false;     // plays on, silently
  bool playing = false;  // started and neither stopped nor finished
  bool paused = false;   // holds its position
  int fadeInLeft = 0;    // frames of a short ramp up (resuming mid-clip without a click)
  int fadeOutLeft = 0;   // frames of a ramp down after which the voice stops; 0: none
  int fadeOutLength = 0;

  bool active() const { return playing && !paused && clip && clip->samples() > 0; }
  double seconds() const {  // position in seconds
    return static_cast<double>(position) / kOne / AudioClip::kFrequency;
  }
  void SetSeconds(double seconds);  // clamped into the clip
  int frame() const { return static_cast<int>(position >> kFractionBits); }
};

namespace AudioMixer {
constexpr int kChannels = 2;      // the output is interleaved stereo
constexpr int kFadeFrames = 220;  // 5 ms: stops and resumes ramp over this

// Adds `frames` frames of one voice, times `gain`, into `out` and advances it;
// `out` null only advances it. A voice that reaches the end of a clip that
// does not loop stops there (playing false, position 0).
void MixVoice(Voice& voice, float* out, int frames, float gain);

// Clears `out`, mixes every active voice with `masterGain`, and limits the sum
// to [-1, 1]. `out` null advances the voices only.
void Mix(std::span<Voice* const> voices, float* out, int frames, float masterGain);

// The master bus's limiter: below `kThreshold` the mix passes unchanged; a
// louder frame pulls the gain down at once to bring it to the threshold, and
// the gain climbs back over `kReleaseSeconds`. However many voices play, no
// sample reaches full scale, and there is no hard edge to hear as a crackle.
class Limiter {
 public:
  static constexpr float kThreshold = 0.89f;       // about -1 dB below full scale
  static constexpr float kReleaseSeconds = 0.08f;  // back to unity gain after a peak
  void Process(float* out, int frames);            // in place, interleaved stereo
  float gain() const { return gain_; }             // the gain of the last frame, 0..1

 private:
  float gain_ = 1;
};
}  // namespace AudioMixer

}  // namespace engine
