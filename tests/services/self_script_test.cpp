/*
 * Checks that each fixed step looks up the placeholder banner by its object name and shows or
 * hides it by the stored switch, which is off until set; a step without that object does nothing.
 */
#include "services/self_script.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

TEST(SelfScript, PlaceholderBannerFollowsTheStoredSwitch) {
  World world;
  auto* script = GameObject::Create("ThirdPartySDK")->AddComponent<selfScript>();
  world.StepFixed();  // no placeholder yet: nothing happens
  GameObject* banner = GameObject::Create("BannerBottom(Clone)");
  world.StepFixed();
  EXPECT_FALSE(banner->activeSelf());  // off by default
  script->setActiveBottonBannerADS(true);
  world.StepFixed();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_TRUE(selfScript::ActiveBottonBannerADS());
  EXPECT_EQ(selfScript::instance, script);
}

}  // namespace
