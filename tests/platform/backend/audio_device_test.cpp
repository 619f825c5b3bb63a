#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/backend/sdl_gl/audio_device.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
  std::string name;
  std::string old;
  bool had;
  ScopedEnv(const char* n, const char* value) : name(n) {
    const char* o = getenv(n);
    had = o != nullptr;
    if (had) old = o;
    setenv(n, value, 1);
  }
  ~ScopedEnv() {
    if (had)
      setenv(name.c_str(), old.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

}  // namespace

TEST(AudioDevice, FallsBackToTheDummyDriverWhenTheDefaultFails) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  backend::AudioDevice device;
  ASSERT_TRUE(device.Open());
  EXPECT_EQ(device.driverName(), "dummy");
  EXPECT_TRUE(device.usingFallback());

  const std::vector<float> frames(2 * 735, 0.25f);
  device.Write(frames.data(), 735);
  EXPECT_GT(device.queuedFrames(), 0u);
  device.Close();
  EXPECT_FALSE(device.isOpen());

  // The named driver is tried first again at the next open.
  ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(device.Open());
  EXPECT_EQ(device.driverName(), "dummy");
  EXPECT_FALSE(device.usingFallback());
}
