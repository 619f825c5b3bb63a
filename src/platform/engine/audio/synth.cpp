/*
 * Builds sounds sample by sample in memory and turns them into audio clips. A source such as Tone
 * or PinkNoise fills a Sound's buffer, shaping and combining steps rewrite that buffer in place
 * and return the same Sound so that calls chain, and ToClip or StereoClip ends the chain. Each
 * step works on what the one before left, so their order changes the result. Noise comes from
 * seeds, so the same calls give the same samples. The sources and several shaping steps share one
 * process-wide switch: while it is off they skip the arithmetic but keep the buffer lengths, so
 * clips last as long as they would with sound.
 */
#include "platform/engine/audio/synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::atomic<bool> soundsHeard{true};

// A small deterministic generator, so a seed makes the same sound every run.
struct Noise {
  uint32_t state;
  // Zero is swapped for a fixed non-zero state because shifts and xors can never leave zero, and
  // Next would return -1 for ever.
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
  }
};

// Smooths the jump of a square or saw at a phase wrap (polyBLEP), which keeps
// high notes from aliasing into a harsh buzz.
float PolyBlep(float t, float dt) {
  // t is the phase since the jump and dt the phase step of one sample, so only the sample on
  // either side of a jump is changed. A saw at phase 0 would be -1; the correction there is -1
  // too, and subtracting it gives 0, the middle of the jump. With dt 0 neither branch is taken, so
  // nothing divides by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Divides by n - 1 so that the last sample gets exactly 1 and a sweep reaches its end value.
float Fraction(size_t i, size_t n) {
  return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}

}  // namespace

float Sweep::At(float fraction) const {
  if (from == to) return from;
  // Equal ratios in equal times, which the ear hears as an even glide: 200 to 800 is 400 halfway,
  // not 500. An end at or below zero has no usable ratio and takes the straight line below.
  if (from > 0 && to > 0) return from * std::pow(to / from, fraction);
  return from + (to - from) * fraction;
}

void SetSoundsHeard(bool heard) {
  soundsHeard = heard;
}
bool SoundsHeard() {
  return soundsHeard;
}

float NoteHz(float midiNote) {
  // Twelve notes double the frequency: 69 gives 440 and 81 gives 880.
  return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// --- sources ---

Sound Sound::Silence(float seconds) {
  return Sound(std::vector<float>(Samples(seconds), 0.0f));
}

Sound Sound::Tone(Wave wave, float seconds, Sweep hz, float duty) {
  if (!SoundsHeard()) return Silence(seconds);
  const size_t n = Samples(seconds);
  std::vector<float> s(n);
  duty = std::clamp(duty, 0.01f, 0.99f);
  float phase = 0;  // 0..1 through one cycle
  for (size_t i = 0; i < n; ++i) {
    // At most half a cycle per sample, the highest pitch the rate can hold. It also means the
    // single subtraction after the switch is enough to bring the phase back below 1.
    const float dt = std::clamp(hz.At(Fraction(i, n)) / kRate, 0.0f, 0.5f);
    float v = 0;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::Saw:
        v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        break;
      case Wave::Triangle: {  // soft enough not to need smoothing; starts at 0
        float p = phase + 0.25f;
        v = 1.0f - 4.0f * std::abs((p >= 1.0f ? p - 1.0f : p) - 0.5f);
        break;
      }
      case Wave::Square: {
        v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        // Phase since the falling edge at `duty`, wrapped into 0..1: phase 0.1 with duty 0.25
        // gives 0.85. The wrap at 0 jumps up and this edge jumps down, hence the opposite signs of
        // the two corrections.
        float shifted = phase - duty + (phase < duty ? 1.0f : 0.0f);
        v -= PolyBlep(shifted, dt);
        break;
      }
    }
    s[i] = v;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return Sound(std::move(s));
}

Sound Sound::WhiteNoise(float seconds, uint32_t seed) {
  if (!SoundsHeard()) return Silence(seconds);
  Noise noise(seed);
  std::vector<float> s(Samples(seconds));
  for (float& v : s) v = noise.Next();
  return Sound(std::move(s));
}

Sound Sound::PinkNoise(float seconds, uint32_t seed) {
  if (!SoundsHeard()) return Silence(seconds);
  // Paul Kellet's filter of white noise: within 0.05 dB of -3 dB per octave.
  Noise noise(seed);
  std::vector<float> s(Samples(seconds));
  float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (float& v : s) {
    float w = noise.Next();
    b0 = 0.99886f * b0 + w * 0.0555179f;
    b1 = 0.99332f * b1 + w * 0.0750759f;
    b2 = 0.96900f * b2 + w * 0.1538520f;
    b3 = 0.86650f * b3 + w * 0.3104856f;
    b4 = 0.55000f * b4 + w * 0.5329522f;
    b5 = -0.7616f * b5 - w * 0.0168980f;
    v = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f) * 0.11f;
    // Set after the sum, so it adds the previous sample's noise to the next output.
    b6 = w * 0.115926f;
  }
  return Sound(std::move(s));
}

Sound Sound::BrownNoise(float seconds, uint32_t seed) {
  if (!SoundsHeard()) return Silence(seconds);
  Noise noise(seed);
  std::vector<float> s(Samples(seconds));
  float last = 0;
  for (float& v : s) {
    // The division pulls the walk back towards zero, which keeps `last` within -1..1; the scaled
    // output can therefore reach 3.5.
    last = (last + 0.02f * noise.Next()) / 1.02f;  // a leaky random walk
    v = last * 3.5f;
  }
  return Sound(std::move(s));
}

Sound Sound::Fm(float seconds, Sweep carrierHz, float ratio, Sweep index) {
  if (!SoundsHeard()) return Silence(seconds);
  const size_t n = Samples(seconds);
  std::vector<float> s(n);
  float carrier = 0, modulator = 0;
  for (size_t i = 0; i < n; ++i) {
    const float f = Fraction(i, n);
    const float hz = carrierHz.At(f);
    s[i] = std::sin(carrier + index.At(f) * std::sin(modulator));
    // Wrapping both phases each sample keeps them small, so a long sound does not lose float
    // precision.
    carrier = std::fmod(carrier + kTwoPi * hz / kRate, kTwoPi);
    modulator = std::fmod(modulator + kTwoPi * hz * ratio / kRate, kTwoPi);
  }
  return Sound(std::move(s));
}

Sound Sound::Crackle(float seconds, float perSecond, float clickSeconds, uint32_t seed) {
  if (!SoundsHeard()) return Silence(seconds);
  Noise noise(seed);
  Sound out = Silence(seconds);
  const size_t click = std::max<size_t>(1, Samples(clickSeconds));
  const float chance = perSecond / kRate;
  auto& s = out.s_;
  for (size_t i = 0; i < s.size(); ++i) {
    // One draw, mapped to 0..1, decides whether a click starts at this sample. The loop does not
    // jump past a click, so clicks may overlap and add up.
    if ((noise.Next() + 1.0f) * 0.5f >= chance) continue;
    const float level = 0.3f + 0.7f * (noise.Next() + 1.0f) * 0.5f;
    for (size_t k = 0; k < click && i + k < s.size(); ++k)
      s[i + k] += noise.Next() * level * (1.0f - static_cast<float>(k) / click);
  }
  return out;
}

// --- shaping ---

Sound& Sound::Gain(float gain) {
  for (float& v : s_) v *= gain;
  return *this;
}

Sound& Sound::Envelope(const Adsr& e) {
  if (!SoundsHeard()) return *this;  // silence stays silence
  const size_t n = s_.size();
  // The release is cut to the sound's length and takes its place first, cutting attack and decay
  // short. With 100 samples, attack 10, decay 20, sustain 0.5 and release 80, the release starts
  // at sample 20 from level 0.75.
  const size_t a = Samples(e.attack), d = Samples(e.decay), r = std::min(Samples(e.release), n);
  const size_t releaseStart = n - r;
  float level = 0;
  for (size_t i = 0; i < releaseStart; ++i) {
    if (i < a)
      level = static_cast<float>(i + 1) / static_cast<float>(a);
    else if (i < a + d)
      level = 1.0f - (1.0f - e.sustain) * static_cast<float>(i - a + 1) / static_cast<float>(d);
    else
      level = e.sustain;
    s_[i] *= level;
  }
  // The release covers the whole sound, so no level was reached; starting from 0 would silence it.
  if (releaseStart == 0) level = 1;
  // The release falls from wherever the envelope had got to.
  for (size_t i = releaseStart; i < n; ++i)
    s_[i] *= level * (1.0f - static_cast<float>(i - releaseStart + 1) / static_cast<float>(r));
  return *this;
}

Sound& Sound::Decay(float halfLife) {
  if (!SoundsHeard()) return *this;  // silence stays silence
  if (halfLife <= 0) return *this;
  // The per-sample factor that multiplies up to one half over `halfLife` seconds.
  const float k = std::pow(0.5f, 1.0f / (halfLife * kRate));
  float g = 1;
  for (float& v : s_) {
    v *= g;
    g *= k;
  }
  return *this;
}

Sound& Sound::FadeIn(float seconds) {
  const size_t m = std::min(Samples(seconds), s_.size());
  for (size_t i = 0; i < m; ++i) s_[i] *= static_cast<float>(i) / static_cast<float>(m);
  return *this;
}

Sound& Sound::FadeOut(float seconds) {
  const size_t n = s_.size(), m = std::min(Samples(seconds), n);
  for (size_t i = 0; i < m; ++i) s_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(m);
  return *this;
}

Sound& Sound::Tremolo(float hz, float depth) {
  if (!SoundsHeard()) return *this;  // silence stays silence
  depth = std::clamp(depth, 0.0f, 1.0f);
  for (size_t i = 0; i < s_.size(); ++i)
    s_[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(kTwoPi * hz * static_cast<float>(i) / kRate));
  return *this;
}

Sound& Sound::Filter(FilterKind kind, Sweep hz, float q) {
  if (!SoundsHeard()) return *this;  // silence stays silence
  // A biquad (the audio-EQ cookbook forms), its coefficients refreshed every
  // 32 samples while the cut-off glides.
  q = std::max(q, 0.05f);
  float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The filter's memory carries on across coefficient refreshes; clearing it there would click.
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  const size_t n = s_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i % 32 == 0) {
      // Kept just under half the sample rate, where the formulas still describe a usable filter.
      const float f = std::clamp(hz.At(Fraction(i, n)), 10.0f, kRate * 0.49f);
      const float w = kTwoPi * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
      const float a0 = 1.0f + alpha;
      switch (kind) {
        case FilterKind::Low:
          b0 = (1.0f - cw) * 0.5f, b1 = 1.0f - cw, b2 = b0;
          break;
        case FilterKind::High:
          b0 = (1.0f + cw) * 0.5f, b1 = -(1.0f + cw), b2 = b0;
          break;
        case FilterKind::Band:  // 0 dB at the centre
          b0 = alpha, b1 = 0, b2 = -alpha;
          break;
      }
      b0 /= a0, b1 /= a0, b2 /= a0;
      a1 = -2.0f * cw / a0, a2 = (1.0f - alpha) / a0;
    }
    const float x = s_[i];
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    s_[i] = y;
  }
  return *this;
}

Sound& Sound::LowPass(Sweep hz, float q) {
  return Filter(FilterKind::Low, hz, q);
}
Sound& Sound::HighPass(Sweep hz, float q) {
  return Filter(FilterKind::High, hz, q);
}
Sound& Sound::BandPass(Sweep hz, float q) {
  return Filter(FilterKind::Band, hz, q);
}

Sound& Sound::Echo(float delaySeconds, float feedback, int repeats) {
  const size_t d = Samples(delaySeconds);
  if (d == 0 || repeats <= 0) return *this;
  // Repeats are taken from a copy because Mix writes into this buffer, and later repeats would
  // otherwise pick up earlier ones. Feedback 0.5 with three repeats adds copies at 0.5, 0.25 and
  // 0.125, and the sound grows to hold them.
  const Sound dry = *this;
  float g = 1;
  for (int r = 1; r <= repeats; ++r) {
    g *= feedback;
    Mix(dry, delaySeconds * static_cast<float>(r), g);
  }
  return *this;
}

Sound& Sound::Clip(float drive) {
  if (!SoundsHeard()) return *this;  // silence stays silence
  drive = std::max(drive, 0.01f);
  // Scales so that an input of 1 still comes out as 1, whatever the drive; the floor on `drive`
  // keeps this from dividing by zero.
  const float norm = 1.0f / std::tanh(drive);
  for (float& v : s_) v = std::tanh(v * drive) * norm;
  return *this;
}

// --- combining ---

Sound& Sound::Mix(const Sound& other, float atSeconds, float gain) {
  const size_t at = Samples(atSeconds);
  if (s_.size() < at + other.s_.size()) s_.resize(at + other.s_.size(), 0.0f);
  for (size_t i = 0; i < other.s_.size(); ++i) s_[at + i] += other.s_[i] * gain;
  return *this;
}

Sound& Sound::Then(const Sound& other, float gapSeconds) {
  s_.resize(s_.size() + Samples(gapSeconds), 0.0f);
  s_.insert(s_.end(), other.s_.begin(), other.s_.end());
  return *this;
}

Sound& Sound::Trim(float seconds) {
  // Also lengthens a shorter sound, padding it with silence.
  s_.resize(Samples(seconds), 0.0f);
  return *this;
}

Sound& Sound::Normalise(float peak) {
  const float p = Peak();
  // A silent sound has no peak to scale from and is left as it is.
  if (p > 0) Gain(peak / p);
  return *this;
}

Sound& Sound::MakeLoopable(float crossfadeSeconds) {
  const size_t n = s_.size();
  // At most half the sound, so the head being rewritten never overlaps the tail being read.
  const size_t m = std::min(Samples(crossfadeSeconds), n / 2);
  if (m == 0) return *this;
  // Equal-power crossfade: right for noise and for tones alike at game lengths.
  for (size_t i = 0; i < m; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(m);
    const float in = std::sin(t * std::numbers::pi_v<float> * 0.5f);
    const float out = std::cos(t * std::numbers::pi_v<float> * 0.5f);
    s_[i] = s_[i] * in + s_[n - m + i] * out;
  }
  // The tail now lives in the head, so it is dropped and the sound gets shorter by the crossfade.
  // With 1000 samples and a fade of 100, sample 899 is followed on looping by sample 0, which is
  // almost wholly the old sample 900.
  s_.resize(n - m);
  return *this;
}

float Sound::Peak() const {
  float p = 0;
  for (float v : s_) p = std::max(p, std::abs(v));
  return p;
}

AudioClipPtr Sound::ToClip(std::string name) const {
  // Copies the samples, so this Sound can still be shaped or made into another clip.
  return std::make_shared<AudioClip>(std::move(name), 1, s_);
}

AudioClipPtr StereoClip(std::string name, const Sound& left, const Sound& right) {
  // The longer side sets the length; the shorter one ends in silence.
  const size_t n = std::max(left.size(), right.size());
  std::vector<float> data(n * 2, 0.0f);
  for (size_t i = 0; i < left.size(); ++i) data[2 * i] = left.samples()[i];
  for (size_t i = 0; i < right.size(); ++i) data[2 * i + 1] = right.samples()[i];
  return std::make_shared<AudioClip>(std::move(name), 2, std::move(data));
}

}  // namespace engine::synth
