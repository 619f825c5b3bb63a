/*
 * Tests the customer's speech cloud and the flying emotion icon. A cloud shows a line at once
 * unless a delayed message is holding it; lines sent meanwhile wait in a single slot that is shown
 * when the hold ends, by time or by hiding the cloud.
 */
#include <gtest/gtest.h>

#include "grill/emotion.h"
#include "grill/msg_cloud.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/text.h"

using namespace engine;
using namespace ember;

namespace {

// The text reference is set between BeginBuild and EndBuild, so it is in place when the build
// ends.
msgCloud* MakeCloud() {
  World::Current().BeginBuild();
  GameObject* root = GameObject::Create("msgCloud");
  GameObject* visible = GameObject::Create("Cloud", root);
  auto* cloud = root->AddComponent<msgCloud>();
  cloud->text = GameObject::Create("Text", visible)->AddComponent<ui::Text>();
  World::Current().EndBuild();
  return cloud;
}

}  // namespace

TEST(MsgCloud, LinesSentDuringAHoldWaitAndTheLastWins) {
  World world;
  msgCloud* cloud = MakeCloud();
  cloud->setDelayMessage("Ugh....", 1.5f);
  EXPECT_EQ(cloud->shownText(), "Ugh....");
  world.RunSeconds(0.5);
  cloud->setMessage("Medium \u2665");
  cloud->setMessage("Yum!");
  cloud->setMessage("More!");
  EXPECT_EQ(cloud->shownText(), "Ugh....");
  world.RunSeconds(1.1);
  EXPECT_EQ(cloud->shownText(), "More!");
  EXPECT_FALSE(cloud->isDelay);
  cloud->setMessage("Now");
  EXPECT_EQ(cloud->shownText(), "Now");
}

// The check at 1.1 s falls after the first hold's 1.0 s and long before the second's end at 5.5 s.
// The second line is dropped, not kept for later.
TEST(MsgCloud, SecondHoldDuringAHoldIsIgnored) {
  World world;
  msgCloud* cloud = MakeCloud();
  cloud->setDelayMessage("first", 1.0f);
  world.RunSeconds(0.5);
  cloud->setDelayMessage("second", 5.0f);
  EXPECT_EQ(cloud->shownText(), "first");
  world.RunSeconds(0.6);
  EXPECT_FALSE(cloud->isDelay);  // the first hold's length, not the second's
  EXPECT_EQ(cloud->shownText(), "first");
}

TEST(MsgCloud, HidingTheCloudEndsAHold) {
  World world;
  msgCloud* cloud = MakeCloud();
  cloud->setDelayMessage("Ugh....", 1.5f);
  cloud->setMessage("later");
  // No time passes in this test, so only the hiding can have ended the 1.5 s hold.
  cloud->gameObject()->SetActive(false);
  cloud->gameObject()->SetActive(true);
  EXPECT_FALSE(cloud->isDelay);
  EXPECT_EQ(cloud->shownText(), "later");
  cloud->setMessage("next");
  EXPECT_EQ(cloud->shownText(), "next");
}

TEST(Emotion, FliesToTheTargetAndIsDestroyedWithinReach) {
  World world;
  auto* icon = GameObject::Create("Emotion")->AddComponent<Emotion>();
  icon->transform().SetPosition({0, 0, 0});
  // A Ref turns empty when its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> go(icon->gameObject());
  icon->BackToPosition({300, 600, 0});
  world.StepFixed();
  float first = glm::length(go->transform().position());
  EXPECT_GT(first, 0);
  // The target is about 671 units away, so less than 300 after one step means the icon flies and
  // does not jump.
  EXPECT_LT(first, 300);
  EXPECT_TRUE(world.RunUntil([&] { return !go; }, 600));
}
