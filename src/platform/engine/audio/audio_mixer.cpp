#include "platform/engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Voice::SetSeconds(double seconds) {
  int frames = clip ? clip->samples() : 0;
  // The last valid target is the final frame, and 0 when there is no clip: in a 100-frame clip any
  // time past the end gives frame 99.
  double f = std::clamp(seconds * AudioClip::kFrequency, 0.0, std::max(0.0, frames - 1.0));
  position = static_cast<int64_t>(std::llround(f * kOne));
}

namespace AudioMixer {
namespace {

int64_t StepOf(float pitch) {
  // The lower bound keeps the step positive, so a playing voice makes progress; pitch 1 gives
  // exactly kOne.
  return static_cast<int64_t>(std::llround(std::clamp(pitch, 0.05f, 4.0f) * Voice::kOne));
}

// Moves the voice on by `frames` output frames without reading samples.
void Advance(Voice& v, int frames, int64_t step, int64_t end) {
  if (v.fadeOutLeft > 0) {
    int k = std::min(frames, v.fadeOutLeft);
    v.fadeOutLeft -= k;
    // A fading voice moves no further than its fade lasts: with 50 frames left and 200 asked for,
    // it advances 50 and stops.
    frames = k;
  }
  v.fadeInLeft = std::max(0, v.fadeInLeft - frames);
  int64_t pos = v.position + step * frames;
  if (pos >= end) {
    if (v.loop) {
      pos %= end;
    } else {
      v.playing = false;
      pos = 0;
    }
  }
  v.position = pos;
  if (v.fadeOutLength > 0 && v.fadeOutLeft == 0) v.playing = false;
}

}  // namespace

void MixVoice(Voice& v, float* out, int frames, float gain) {
  if (!v.active() || frames <= 0) return;
  const AudioClip& clip = *v.clip;
  const int n = clip.samples();
  const int64_t step = StepOf(v.pitch);
  const int64_t end = int64_t{n} << Voice::kFractionBits;
  if (v.position >= end) v.position = v.loop ? v.position % end : end - 1;
  if (!out) {
    Advance(v, frames, step, end);
    return;
  }
  const float g =
      (v.mute ? 0.0f : gain * std::clamp(v.volume, 0.0f, 1.0f)) * AudioClip::kSampleScale;
  const int16_t* data = clip.data().data();
  const int ch = clip.channels();
  constexpr float kInvOne = 1.0f / static_cast<float>(Voice::kOne);
  for (int i = 0; i < frames; ++i) {
    float ramp = 1;
    if (v.fadeOutLength > 0) {
      if (v.fadeOutLeft <= 0) {
        v.playing = false;
        break;
      }
      ramp = static_cast<float>(v.fadeOutLeft--) / static_cast<float>(v.fadeOutLength);
    }
    if (v.fadeInLeft > 0)
      ramp *= 1.0f - static_cast<float>(v.fadeInLeft--) / static_cast<float>(kFadeFrames);
    const int i0 = static_cast<int>(v.position >> Voice::kFractionBits);
    const float frac = static_cast<float>(v.position & (Voice::kOne - 1)) * kInvOne;
    // The next frame wraps to the start of a loop, so a loop point is as
    // smooth as the clip's own ends are.
    int i1 = i0 + 1;
    if (i1 >= n) i1 = v.loop ? 0 : i0;
    const int16_t* a = data + static_cast<size_t>(i0) * ch;
    const int16_t* b = data + static_cast<size_t>(i1) * ch;
    const float left = a[0] + static_cast<float>(b[0] - a[0]) * frac;
    const float right = ch == 2 ? a[1] + static_cast<float>(b[1] - a[1]) * frac : left;
    out[2 * i] += left * g * ramp;
    out[2 * i + 1] += right * g * ramp;
    v.position += step;
    if (v.position >= end) {
      if (v.loop) {
        v.position %= end;  // a clip shorter than one step wraps more than once
      } else {
        v.playing = false;
        v.position = 0;
        break;
      }
    }
  }
  if (v.fadeOutLength > 0 && v.fadeOutLeft <= 0) v.playing = false;
}

void Mix(std::span<Voice* const> voices, float* out, int frames, float masterGain) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  for (Voice* v : voices)
    if (v) MixVoice(*v, out, frames, masterGain);
  // Limiting waits until every voice is in: 0.8 + 0.7 - 0.6 gives 0.9, which clamping along the
  // way would spoil.
  if (out)
    for (size_t i = 0, n = static_cast<size_t>(frames) * kChannels; i < n; ++i)
      out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Limiter::Process(float* out, int frames) {
  // One-pole release: after a peak the gain closes most of its way back to 1
  // within the release time.
  static const float kRelease =
      1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(AudioClip::kFrequency)));
  for (int i = 0; i < frames; ++i) {
    float* frame = out + static_cast<size_t>(i) * kChannels;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // Not-a-number from a broken clip would stick in the gain: it plays as silence.
    if (!std::isfinite(peak)) {
      frame[0] = frame[1] = 0;
      continue;
    }
    gain_ += (1.0f - gain_) * kRelease;
    if (peak * gain_ > kThreshold) gain_ = kThreshold / peak;
    frame[0] *= gain_;
    frame[1] *= gain_;
  }
}

}  // namespace AudioMixer
}  // namespace engine
