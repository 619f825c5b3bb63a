/*
 * Plays constant clips through audio sources in a world stepped by hand and compares positions
 * with the number of samples each step should cover. Most tests have no output device, which shows
 * that playback advances with the frames alone; the last one hooks in a recorder and looks at the
 * mixed samples themselves. Clips have one channel at 44100 samples per second, so at 60 frames
 * per second a step is exactly 735 samples and the expected positions are whole numbers.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/engine.h"

using namespace engine;

namespace {

constexpr int kFramesPerStep = 735;  // 44100 / 60

// The length is cut to whole samples: 0.5 s gives 22050. With every sample at the same level, the
// expected output is just that level times the volumes.
AudioClipPtr Constant(float seconds, float level = 0.5f) {
  return std::make_shared<AudioClip>(
      "constant", 1, std::vector<float>(static_cast<size_t>(seconds * 44100), level));
}

AudioSource* MakeSource(AudioClipPtr clip, bool loop, bool playOnAwake = false) {
  // The clip and flags must be set before EndBuild enables the source, since playOnAwake acts at
  // that moment.
  World::Current().BeginBuild();
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->clip = std::move(clip);
  source->loop = loop;
  source->playOnAwake = playOnAwake;
  World::Current().EndBuild();
  return source;
}

// Keeps everything the system hands to the device.
struct Recorder : AudioOutput {
  std::vector<float> samples;
  void Write(const float* frames, int count) override {
    // count is in stereo frames, so twice as many floats are copied, left and right in turn.
    samples.insert(samples.end(), frames, frames + 2 * count);
  }
};

}  // namespace

TEST(AudioSource, HeadlessPlaybackFollowsFrames) {
  World world;
  AudioSource* source = MakeSource(Constant(0.5f), false);  // 22050 frames: 30 steps at 60 fps
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(10);
  EXPECT_EQ(source->timeSamples(), 10 * kFramesPerStep);
  EXPECT_NEAR(source->time(), 10 / 60.0f, 1e-6f);

  // 29 steps so far, or 21315 of the 22050 samples.
  world.RunFrames(19);
  EXPECT_TRUE(source->isPlaying());
  world.StepFixed();  // the 30th step plays the last sample
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  source->loop = true;
  source->Play();
  world.RunFrames(40);
  EXPECT_TRUE(source->isPlaying());
  // 40 steps cover 29400 samples, one whole pass and 7350 into the second.
  EXPECT_EQ(source->timeSamples(), 40 * kFramesPerStep % 22050);
}

TEST(AudioSource, PauseSeekStopAndTheGamesTimeScale) {
  World world;
  AudioSource* source = MakeSource(Constant(2.0f), false);
  source->SetTime(0.5f);  // set while stopped: Play starts there
  source->Play();
  world.RunFrames(6);
  EXPECT_NEAR(source->time(), 0.6f, 1e-6f);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  world.RunFrames(6);
  EXPECT_NEAR(source->time(), 0.6f, 1e-6f);
  // Goes on from where Pause left it, so six more steps (0.1 s) lead to 0.7 s.
  source->UnPause();
  world.RunFrames(6);
  EXPECT_NEAR(source->time(), 0.7f, 1e-6f);

  // An advert sets the time scale to 0: the game's sounds hold where they are.
  Time::SetTimeScale(0);
  world.RunFrames(30);
  // Unlike a pause, a time scale of 0 leaves the source reported as playing; only its position
  // stands still.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.7f, 1e-6f);
  Time::SetTimeScale(1);

  source->Play();  // while playing: from the start
  EXPECT_EQ(source->time(), 0.0f);
  // Moves off the start, so that the zero after Stop shows a rewind.
  world.RunFrames(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabledAndDeactivatingStops) {
  World world;
  AudioSource* source = MakeSource(Constant(1.0f), true, /*playOnAwake=*/true);
  // True before any frame has run: the source began when MakeSource closed its build.
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(3);
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  world.RunFrames(3);
  EXPECT_EQ(source->time(), 0.0f);
  source->gameObject()->SetActive(true);  // plays again from the start
  EXPECT_TRUE(source->isPlaying());

  // Ends the looping clip first, so that isPlaying below depends on the one-shot alone.
  source->Stop();
  source->PlayOneShot(Constant(0.1f));
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(6);  // 4410 frames: the one-shot is over
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, FractionalFrameRatesAddUpToWholeSeconds) {
  World world;
  // 44100 / 99 is about 445.45 samples a step. The fraction has to be carried over: 99 steps of
  // 445 would give 44055, which is 45 short.
  Application::SetTargetFrameRate(99);
  AudioSource* source = MakeSource(Constant(3.0f), false);
  source->Play();
  world.RunFrames(99);
  EXPECT_EQ(source->timeSamples(), 44100);
  EXPECT_EQ(world.GetSystem<AudioSystem>().framesRendered(), 44100);
}

TEST(AudioSource, DeviceGetsTheMixAndStopsRampDownWithoutAClick) {
  World world;
  Recorder device;
  world.GetSystem<AudioSystem>().SetOutput(&device);
  AudioSource* source = MakeSource(Constant(1.0f, 0.5f), true);
  source->volume = 0.8f;
  source->Play();
  world.RunFrames(2);
  // Two steps, two channels, 735 frames: 2940 floats.
  ASSERT_EQ(device.samples.size(), 2u * 2 * kFramesPerStep);
  EXPECT_NEAR(device.samples.back(), 0.4f, 1e-4f);  // 16-bit clip samples

  const float level = device.samples.back();
  source->Stop();
  device.samples.clear();
  world.StepFixed();
  ASSERT_EQ(device.samples.size(), 2u * kFramesPerStep);
  // Down from the last level in small steps, then silence.
  float previous = level;
  for (size_t i = 0; i < device.samples.size(); i += 2) {
    ASSERT_LE(device.samples[i], previous + 1e-6f) << i;
    // With less than 0.01 per frame, the way down from 0.4 takes more than 40 frames, yet it must
    // reach 0 within this one step of 735.
    ASSERT_LT(previous - device.samples[i], 0.01f) << "a step of a click at " << i;
    previous = device.samples[i];
  }
  EXPECT_EQ(previous, 0.0f);

  // Master volume and mute act on the output, not on playback.
  source->Play();
  AudioListener::SetVolume(0.5f);
  device.samples.clear();
  world.StepFixed();
  // Clip level 0.5, source volume 0.8 and master volume 0.5 multiply to 0.2.
  EXPECT_NEAR(device.samples.back(), 0.2f, 1e-4f);
  AudioListener::SetMuteWhenUnfocused(true);
  world.SendApplicationFocus(false);
  device.samples.clear();
  world.StepFixed();
  EXPECT_EQ(device.samples.back(), 0.0f);
  // Both steps since Play count, the muted one included.
  EXPECT_EQ(source->timeSamples(), 2 * kFramesPerStep);
}
