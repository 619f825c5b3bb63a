#include "autoplay/watchdog.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {

// Steps `seconds` of frames, telling the watchdog each frame how many levels are done.
void Play(engine::World& world, autoplay::Watchdog& dog, double seconds, size_t levels) {
  int frames = static_cast<int>(seconds * world.time().targetFrameRate);
  for (int i = 0; i < frames && !dog.stall(); ++i) {
    world.StepFixed();
    dog.Observe(world, levels);
  }
}

TEST(Watchdog, NothingMovingForTheLimitIsAStallAndAFinishedLevelIsProgress) {
  engine::World world;
  world.MakeCurrent();
  autoplay::Watchdog dog;
  Play(world, dog, 100, 0);
  EXPECT_FALSE(dog.stall());
  // A finished level starts the count again: 100 s more are not a stall either.
  Play(world, dog, 100, 1);
  EXPECT_FALSE(dog.stall());
  Play(world, dog, 30, 1);
  ASSERT_TRUE(dog.stall());
  const autoplay::Stall& stall = *dog.stall();
  EXPECT_NEAR(stall.seconds, autoplay::Watchdog::kLimitSeconds, 0.1);
  EXPECT_EQ(stall.frame, world.time().frameCount);
  std::string line = autoplay::Describe(stall);
  EXPECT_NE(line.find("no progress for 120 s"), std::string::npos) << line;
  EXPECT_NE(line.find("process 0 (none), layout -"), std::string::npos) << line;
  EXPECT_NE(line.find("frame " + std::to_string(stall.frame)), std::string::npos) << line;
}

}  // namespace
