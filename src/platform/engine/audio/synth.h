// A small synthesis kit: every sound of the game is made at start-up from
// oscillators, noise, envelopes and filters, so no sample files ship.
//
//   AudioClipPtr ding = synth::Sound::Sine(0.6f, 1320)
//                           .Mix(synth::Sound::Sine(0.6f, 2640), 0, 0.3f)
//                           .Envelope({0.002f, 0.08f, 0.3f, 0.4f})
//                           .Normalise(0.8f)
//                           .ToClip("ding");
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"

namespace engine::synth {

constexpr int kRate = AudioClip::kFrequency;

enum class Wave { Sine, Square, Saw, Triangle };

// A value that glides from `from` to `to` over a sound's length: exponentially
// when both are above zero (equal musical steps), linearly otherwise.
struct Sweep {
  float from;
  float to;
  Sweep(float constant) : from(constant), to(constant) {}  // a fixed value
  Sweep(float from_, float to_) : from(from_), to(to_) {}
  float At(float fraction) const;  // 0 at the start, 1 at the end
};

// Attack, decay and release in seconds; sustain is a level 0..1, held until
// the release starts at the end of the sound.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

// Mono samples at 44100 Hz. Every operation changes the sound in place and
// returns it, so a recipe reads as one chain.
class Sound {
 public:
  Sound() = default;
  explicit Sound(std::vector<float> samples) : s_(std::move(samples)) {}

  // --- sources ---
  static Sound Silence(float seconds);
  // A band-limited oscillator; `duty` is the square's high fraction.
  static Sound Tone(Wave wave, float seconds, Sweep hz, float duty = 0.5f);
  static Sound Sine(float seconds, Sweep hz) { return Tone(Wave::Sine, seconds, hz); }
  static Sound Square(float seconds, Sweep hz) { return Tone(Wave::Square, seconds, hz); }
  static Sound Saw(float seconds, Sweep hz) { return Tone(Wave::Saw, seconds, hz); }
  static Sound Triangle(float seconds, Sweep hz) { return Tone(Wave::Triangle, seconds, hz); }
  static Sound WhiteNoise(float seconds, uint32_t seed = 1);
  static Sound PinkNoise(float seconds, uint32_t seed = 1);   // softer, -3 dB per octave
  static Sound BrownNoise(float seconds, uint32_t seed = 1);  // a rumble, -6 dB per octave
  // Two-operator FM: a sine carrier phase-modulated by a sine at carrier ×
  // `ratio`; the modulation index glides as given (bells: ratio 1.4, index 4→0).
  static Sound Fm(float seconds, Sweep carrierHz, float ratio, Sweep index);
  // Sparse random clicks (crackle): `perSecond` on average, each `clickSeconds` long.
  static Sound Crackle(float seconds, float perSecond, float clickSeconds = 0.002f,
                       uint32_t seed = 1);

  // --- shaping ---
  Sound& Gain(float gain);
  Sound& Envelope(const Adsr& adsr);
  Sound& Decay(float halfLifeSeconds);  // exponential fall from full level
  Sound& FadeIn(float seconds);
  Sound& FadeOut(float seconds);
  Sound& Tremolo(float hz, float depth);  // amplitude wobble, depth 0..1
  Sound& LowPass(Sweep hz, float q = 0.7071f);
  Sound& HighPass(Sweep hz, float q = 0.7071f);
  Sound& BandPass(Sweep hz, float q = 1.0f);
  Sound& Echo(float delaySeconds, float feedback, int repeats = 3);  // lengthens the sound
  Sound& Clip(float drive);  // soft saturation (tanh), drive ≥ 1 adds grit

  // --- combining ---
  Sound& Mix(const Sound& other, float atSeconds = 0, float gain = 1);  // lengthens as needed
  Sound& Then(const Sound& other, float gapSeconds = 0);                // concatenates
  Sound& Trim(float seconds);                                           // cuts or pads to length
  Sound& Normalise(float peak = 0.9f);
  // Crossfades the last `crossfadeSeconds` into the start, shortening the
  // sound by as much, so it loops with no seam or click.
  Sound& MakeLoopable(float crossfadeSeconds);

  float seconds() const { return static_cast<float>(s_.size()) / kRate; }
  size_t size() const { return s_.size(); }
  const std::vector<float>& samples() const { return s_; }
  std::vector<float>& samples() { return s_; }
  float Peak() const;
  AudioClipPtr ToClip(std::string name) const;

 private:
  enum class FilterKind { Low, High, Band };
  Sound& Filter(FilterKind kind, Sweep hz, float q);
  std::vector<float> s_;
};

// Whether this process's sounds are heard (true unless told otherwise). When
// they are not (a run without a window), every source makes silence and the
// shaping leaves it be: each sound keeps exactly the length its recipe gives,
// which is all playback without output reads, at none of the synthesis cost.
void SetSoundsHeard(bool heard);
bool SoundsHeard();

// A stereo clip from two mono sounds (the shorter is padded with silence).
AudioClipPtr StereoClip(std::string name, const Sound& left, const Sound& right);
// The frequency of a MIDI note number: 69 is A4, 440 Hz; 60 is middle C.
float NoteHz(float midiNote);
// Samples in `seconds` at the kit's rate.
inline size_t Samples(float seconds) {
  return seconds > 0 ? static_cast<size_t>(seconds * kRate + 0.5f) : 0;
}

}  // namespace engine::synth
