// The audio a player hears through a whole level, rendered offline through the
// game's own mixer while the bot plays: however many sounds overlap, no
// sample reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "grill_game_fixture.h"
#include "platform/engine/audio/audio_system.h"

namespace {

// Keeps what a 16-bit device would make of the mix: its loudest sample and
// the samples at full scale, which a device plays as clipped.
struct PeakMeter : engine::AudioOutput {
  float peak = 0;
  long clipped = 0;
  long frames = 0;
  void Write(const float* samples, int count) override {
    for (int i = 0; i < 2 * count; ++i) {
      const float a = std::fabs(samples[i]);
      peak = std::max(peak, a);
      if (a >= 32767.0f / 32768.0f) ++clipped;
    }
    frames += count;
  }
};

}  // namespace

// Level 5 is the busiest: flame, burner hits, the turntable, seasoning,
// reactions, the result's coins and the kitchen mini-games' sounds.
TEST(LevelAudio, BusyLevelNeverClips) {
  GrillGame game(
      GrillGame::Endless(), [] { engine::PlayerPrefs::SetInt("currentLevel", 5); }, 1);
  PeakMeter meter;
  game.world.GetSystem<engine::AudioSystem>().SetOutput(&meter);
  ASSERT_TRUE(game.PlayLevels(1));
  game.world.GetSystem<engine::AudioSystem>().SetOutput(nullptr);
  EXPECT_GT(meter.frames, 44100 * 20);  // the whole level was heard
  EXPECT_GT(meter.peak, 0.3f);          // and loud: the limiter is not hiding silence
  EXPECT_EQ(meter.clipped, 0) << "peak " << meter.peak;
}
