/*
 * Builds sounds with the synth and checks them by measurement, not by ear: frequency by counting
 * zero crossings, filter strength by comparing loudness before and after, envelopes by reading
 * single samples. The finished recipes go through coarser checks on peak level, length and the
 * step where a loop closes. Sample positions are written out for 44100 samples a second. The last
 * test flips a program-wide switch that silences sounds as they are built, so its order of
 * building and the reset to true matter to whatever runs afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio/synth_recipes.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Upward zero crossings per second: the frequency of a plain periodic tone.
float MeasuredHz(const std::vector<float>& s, size_t from, size_t to) {
  // Each rise through zero counts once, so the answer moves in steps: over 44100 samples one
  // crossing is worth 1 Hz, over 4410 samples it is worth 10 Hz. Tolerances below must allow for
  // that.
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings * kRate / static_cast<float>(to - from);
}

// Sums in double so that tens of thousands of small squares keep their precision. `from` must be
// below the size, or there is nothing to divide by.
float Rms(const std::vector<float>& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += double{s[i]} * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from)));
}

}  // namespace

TEST(Synth, OscillatorsPlayTheirFrequencyAndSweep) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    Sound tone = Sound::Tone(wave, 1.0f, 440.0f);
    ASSERT_EQ(tone.size(), 44100u);
    EXPECT_NEAR(MeasuredHz(tone.samples(), 0, tone.size()), 440.0f, 2.0f) << static_cast<int>(wave);
    EXPECT_LE(tone.Peak(), 1.1f);
  }
  Sound sweep = Sound::Sine(1.0f, {200.0f, 800.0f});
  // The sweep is expected to rise by equal ratios. The first tenth centres on 5% of the way, so
  // 200 * 4^0.05 is about 214 Hz; the last tenth centres on 95%, about 746 Hz.
  EXPECT_NEAR(MeasuredHz(sweep.samples(), 0, 4410), 200 * std::pow(4.0f, 0.05f), 15.0f);
  EXPECT_NEAR(MeasuredHz(sweep.samples(), 39690, 44100), 800 * std::pow(4.0f, -0.05f), 30.0f);
  // Notes count in semitones: 69 is the A at 440 Hz, and 12 higher doubles it.
  EXPECT_NEAR(NoteHz(69), 440.0f, 1e-3f);
  EXPECT_NEAR(NoteHz(81), 880.0f, 1e-2f);
}

TEST(Synth, FiltersPassTheirBandAndStopTheRest) {
  struct Case {
    const char* name;
    float hz;
    bool passes;
    Sound& (Sound::*filter)(Sweep, float);
    float cutoff;
  };
  // Stopped tones lie 16 to 20 times beyond the cutoff and passed ones 8 to 10 times inside it, or
  // on the centre, so the limits below hold without knowing the exact slope.
  const Case cases[] = {
      {"low-pass keeps the low", 200, true, &Sound::LowPass, 2000},
      {"low-pass stops the high", 8000, false, &Sound::LowPass, 500},
      {"high-pass keeps the high", 8000, true, &Sound::HighPass, 1000},
      {"high-pass stops the low", 100, false, &Sound::HighPass, 2000},
      {"band-pass keeps its centre", 1000, true, &Sound::BandPass, 1000},
      {"band-pass stops far off", 8000, false, &Sound::BandPass, 500},
  };
  for (const Case& c : cases) {
    Sound tone = Sound::Sine(0.5f, c.hz);
    // Measured before filtering because the filter changes the tone in place. Skipping 4410
    // samples leaves the filter's settling at the start out of both readings.
    const float before = Rms(tone.samples(), 4410);
    (tone.*c.filter)(c.cutoff, c.filter == &Sound::BandPass ? 2.0f : 0.7071f);
    const float ratio = Rms(tone.samples(), 4410) / before;
    if (c.passes)
      EXPECT_GT(ratio, 0.8f) << c.name;
    else
      EXPECT_LT(ratio, 0.08f) << c.name;
  }
}

TEST(Synth, EnvelopeAndCombining) {
  // The input is all ones, so the samples read back are the envelope itself. Attack ends at sample
  // 4410, decay at 8820, and the release covers the last 8820.
  Sound s = Sound(std::vector<float>(44100, 1.0f)).Envelope({0.1f, 0.1f, 0.5f, 0.2f});
  const auto& v = s.samples();
  EXPECT_NEAR(v[2205], 0.5f, 0.01f);           // half way up the attack
  EXPECT_NEAR(v[4410], 1.0f, 0.01f);           // the peak
  EXPECT_NEAR(v[22050], 0.5f, 1e-4f);          // sustain
  EXPECT_NEAR(v[44100 - 4410], 0.25f, 0.01f);  // half way down the release
  EXPECT_NEAR(v.back(), 0.0f, 1e-4f);

  Sound a = Sound::Silence(0.5f);
  a.Then(Sound(std::vector<float>(100, 0.25f)), 0.1f)
      .Mix(Sound(std::vector<float>(10, 0.5f)), 0.0f);
  // 22050 + 4410 + 100 samples. The ten mixed in at the start overlap the silence and add no
  // length.
  EXPECT_EQ(a.size(), Samples(0.5f) + Samples(0.1f) + 100);
  EXPECT_FLOAT_EQ(a.samples()[0], 0.5f);
  EXPECT_FLOAT_EQ(a.samples().back(), 0.25f);
  EXPECT_FLOAT_EQ(a.Normalise(0.9f).Peak(), 0.9f);

  auto stereo =
      StereoClip("pair", Sound(std::vector<float>(3, 0.1f)), Sound(std::vector<float>(5, -0.1f)));
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->samples(), 5);
  // The left side has only 3 samples, so frame 4 must be filled with silence to match the 5 on the
  // right.
  EXPECT_FLOAT_EQ(stereo->At(4, 0), 0.0f);
  EXPECT_NEAR(stereo->At(4, 1), -0.1f, 1e-4f);  // 16-bit samples
}

TEST(Synth, RecipesAreCleanAndLoopsHaveNoSeam) {
  // The seam check below picks the two loops by position, 1 and 2; keep them there when adding
  // clips.
  const AudioClipPtr clips[] = {CoinChime(),
                                FlameLoop(2.0f),
                                SizzleLoop(1.5f),
                                Pop(),
                                Bell(),
                                Click(),
                                Jingle("win", {72, 76, 79, -1, 84}, 0.12f)};
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name());
    ASSERT_GT(clip->samples(), 100);
    float peak = 0;
    for (int i = 0; i < clip->samples(); ++i)
      for (int c = 0; c < clip->channels(); ++c) peak = std::max(peak, std::abs(clip->At(i, c)));
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.1f);
  }
  EXPECT_NEAR(FlameLoop(2.0f)->length(), 2.0f, 0.01f);
  // A loop's seam (last sample to first) is a step like any other in the clip.
  for (const auto& loop : {clips[1], clips[2]}) {
    const auto& d = loop->data();
    float typical = 0;
    // The average step between neighbours is the yardstick: if it is 0.01, the jump from last
    // sample to first must stay under 0.06.
    for (size_t i = 1; i < d.size(); ++i) typical += std::abs(d[i] - d[i - 1]);
    typical /= static_cast<float>(d.size() - 1);
    EXPECT_LT(std::abs(d.front() - d.back()), 6 * typical) << loop->name();
  }
}

// Unheard (a run without a window), every sound keeps its length exactly:
// playback times voices by it. Each chain uses operations that set or change
// a length; the clips are what the kit's recipes make.
TEST(Synth, UnheardSoundsKeepTheirLengthsAndAreSilent) {
  // A function, not a stored list, since the sounds must be built anew under each setting of the
  // switch.
  auto chains = [] {
    std::vector<Sound> sounds;
    sounds.push_back(Sound::Fm(0.3f, 880, 1.4f, Sweep(4, 0)).Echo(0.07f, 0.5f, 3).Decay(0.1f));
    sounds.push_back(Sound::PinkNoise(0.5f, 3).BandPass(900).MakeLoopable(0.05f));
    sounds.push_back(Sound::Crackle(0.4f, 80).Then(Sound::Saw(0.2f, 220), 0.03f).Trim(0.5f));
    sounds.push_back(Sound::BrownNoise(0.2f).Mix(Sound::WhiteNoise(0.3f).Clip(2), 0.15f, 0.4f));
    sounds.push_back(Sound::Square(0.25f, {300, 90}).Envelope({}).Tremolo(6, 0.5f).Normalise());
    return sounds;
  };
  auto clips = [] {
    return std::vector<AudioClipPtr>{CoinChime(),
                                     FlameLoop(2.0f),
                                     SizzleLoop(1.5f),
                                     Pop(),
                                     Bell(),
                                     Click(),
                                     Jingle("win", {72, 76, -1, 84}, 0.12f)};
  };
  const std::vector<Sound> heard = chains();
  const std::vector<AudioClipPtr> heardClips = clips();
  // The heard sets have to be complete before this, and the switch goes back on before the checks
  // so that later tests do not get silence.
  SetSoundsHeard(false);
  const std::vector<Sound> unheard = chains();
  const std::vector<AudioClipPtr> unheardClips = clips();
  SetSoundsHeard(true);
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(unheard[i].size(), heard[i].size()) << i;
    // Without this, a chain that was silent anyway would make the next check meaningless.
    EXPECT_GT(heard[i].Peak(), 0.0f) << i;
    EXPECT_EQ(unheard[i].Peak(), 0.0f) << i;
  }
  for (size_t i = 0; i < heardClips.size(); ++i) {
    EXPECT_EQ(unheardClips[i]->samples(), heardClips[i]->samples()) << heardClips[i]->name();
    EXPECT_EQ(unheardClips[i]->channels(), heardClips[i]->channels()) << heardClips[i]->name();
  }
}
