#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio/audio_mixer.h"

using namespace engine;

namespace {

// Clips keep 16-bit samples: a value comes back within one step of that grid.
constexpr float kStep = 1.0f / 32767.0f;

// A mono clip whose sample i is (i + 1) / 1000, so any sample names its frame.
AudioClipPtr RampClip(int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 1000.0f;
  return std::make_shared<AudioClip>("ramp", 1, std::move(s));
}

Voice Playing(AudioClipPtr clip, bool loop) {
  Voice v;
  v.clip = std::move(clip);
  v.loop = loop;
  v.playing = true;
  return v;
}

std::vector<float> MixFrames(Voice& v, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  Voice* list[] = {&v};
  AudioMixer::Mix(list, out.data(), frames, 1.0f);
  return out;
}

}  // namespace

TEST(AudioMixer, ClipPlaysEachSampleOnceThenStopsAtItsEnd) {
  Voice v = Playing(RampClip(1000), false);
  auto first = MixFrames(v, 600);
  for (int i = 0; i < 600; ++i) {
    ASSERT_NEAR(first[2 * i], (i + 1) / 1000.0f, kStep) << i;
    ASSERT_FLOAT_EQ(first[2 * i + 1], first[2 * i]) << "mono plays on both channels";
  }
  EXPECT_TRUE(v.playing);
  EXPECT_EQ(v.frame(), 600);

  auto second = MixFrames(v, 600);
  for (int i = 0; i < 400; ++i) ASSERT_NEAR(second[2 * i], (601 + i) / 1000.0f, kStep) << i;
  for (int i = 400; i < 600; ++i) ASSERT_EQ(second[2 * i], 0.0f) << "silent after the end, " << i;
  EXPECT_FALSE(v.playing);
  EXPECT_EQ(v.position, 0);
}

TEST(AudioMixer, LoopWrapsToTheFirstSampleWithoutAGap) {
  Voice v = Playing(RampClip(1000), true);
  auto out = MixFrames(v, 2500);
  for (int i = 0; i < 2500; ++i) ASSERT_NEAR(out[2 * i], ((i % 1000) + 1) / 1000.0f, kStep) << i;
  EXPECT_TRUE(v.playing);
  EXPECT_EQ(v.frame(), 500);

  // A loop of whole sine cycles: no step at the seam is larger than inside the clip.
  std::vector<float> sine(441);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * 3.14159265f * 10 * i / 441.0f);
  Voice s = Playing(std::make_shared<AudioClip>("sine", 1, sine), true);
  s.pitch = 1.3f;
  auto looped = MixFrames(s, 5000);
  float worst = 0;
  for (int i = 1; i < 5000; ++i)
    worst = std::max(worst, std::abs(looped[2 * i] - looped[2 * i - 2]));
  EXPECT_LT(worst, 2 * 3.14159265f * 10 / 441.0f * 1.3f * 1.05f);
}

TEST(AudioMixer, AdvancingWithoutOutputMovesVoicesExactlyAsMixing) {
  // Headless runs advance voices without mixing; the window mixes. Both must
  // agree to the last bit, whatever the pitch and chunk sizes.
  for (float pitch : {1.0f, 0.73f, 1.37f, 2.5f}) {
    for (bool loop : {false, true}) {
      Voice mixed = Playing(RampClip(9999), loop);
      Voice advanced = mixed;
      mixed.pitch = advanced.pitch = pitch;
      std::vector<float> out(2 * 735);
      for (int frame = 0; frame < 40; ++frame) {
        const int n = frame % 3 == 0 ? 445 : 735;  // 99 and 60 frames per second
        AudioMixer::MixVoice(mixed, out.data(), n, 1.0f);
        AudioMixer::MixVoice(advanced, nullptr, n, 1.0f);
        ASSERT_EQ(mixed.position, advanced.position) << "pitch " << pitch << " frame " << frame;
        ASSERT_EQ(mixed.playing, advanced.playing) << "pitch " << pitch << " frame " << frame;
      }
    }
  }
}

TEST(AudioMixer, StereoGainMuteAndLimit) {
  auto stereo =
      std::make_shared<AudioClip>("st", 2, std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f});
  Voice a = Playing(stereo, true);
  Voice b = Playing(stereo, true);
  a.volume = 0.5f;
  std::vector<float> out(4);
  Voice* both[] = {&a, &b};
  AudioMixer::Mix(both, out.data(), 2, 1.0f);
  EXPECT_NEAR(out[0], 0.75f, kStep);
  EXPECT_NEAR(out[1], -0.375f, kStep);

  b.mute = true;  // muted voices still move on
  AudioMixer::Mix(both, out.data(), 2, 0.5f);
  EXPECT_NEAR(out[0], 0.125f, kStep);
  EXPECT_EQ(b.frame(), a.frame());

  b.mute = false;
  a.volume = 1;
  AudioMixer::Mix(both, out.data(), 2, 4.0f);  // 4 × (0.5 + 0.5) is limited to 1
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], -1.0f);
}

// The master bus passes a quiet mix untouched and pulls a loud one under full
// scale without a hard edge, then lets the gain climb back.
TEST(AudioMixer, LimiterKeepsEveryVoiceCountUnderFullScale) {
  struct Case {
    float level;  // the summed mix, e.g. ten full-scale voices = 10
    bool limited;
  };
  for (Case c : {Case{0.5f, false}, Case{0.89f, false}, Case{1.0f, true}, Case{10.0f, true}}) {
    SCOPED_TRACE(c.level);
    AudioMixer::Limiter limiter;
    constexpr int kFrames = 4410;
    std::vector<float> out(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {  // a 441 Hz sine at that level
      out[2 * i] = c.level * std::sin(static_cast<float>(i) * 2 * 3.14159265f / 100);
      out[2 * i + 1] = -out[2 * i];
    }
    std::vector<float> in = out;
    limiter.Process(out.data(), kFrames);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
    if (!c.limited)
      EXPECT_EQ(out, in);
    else
      EXPECT_NEAR(peak, AudioMixer::Limiter::kThreshold, 1e-4f);
  }
  // After the peak, silence brings the gain back to unity within a few releases.
  AudioMixer::Limiter limiter;
  std::vector<float> loud{4.0f, 4.0f};
  limiter.Process(loud.data(), 1);
  EXPECT_NEAR(loud[0], AudioMixer::Limiter::kThreshold, 1e-6f);
  std::vector<float> quiet(2 * 44100 / 2, 0.0f);
  limiter.Process(quiet.data(), 44100 / 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  std::vector<float> broken{std::nanf(""), 0.5f};  // a broken clip plays as silence
  limiter.Process(broken.data(), 1);
  EXPECT_EQ(broken[1], 0.0f);
  EXPECT_GT(limiter.gain(), 0.99f);
}
