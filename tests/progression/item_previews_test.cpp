/*
 * Opens the store on a booted start screen and checks the models that the review objects show for
 * burners, nozzles and decorations. Content is registered before the boot, and the review
 * instances are fetched after it. Taps open the store and its tabs, while Store::onClickItem
 * passes a new choice on to the preview. The tests then read back the preview's copy, cameras,
 * effects and sound.
 */
#include <gtest/gtest.h>

#include "../flow/front_fixture.h"
#include "content/grill/grill_content.h"
#include "content/minigames/washing_up/nozzle_models.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/particle_system.h"
#include "progression/item_family.h"
#include "progression/item_previews.h"
#include "progression/store.h"

using namespace engine;
using namespace ember;

namespace {

// The start screen with the burner models and the decorations of the sceneries.
struct PreviewFixture : FrontFixture {
  // The base fixture is constructed first, so the registration runs after its setup and still
  // before a test can boot the start screen.
  PreviewFixture() { ember::content::RegisterGrillContent(); }
};

// Measures the straight-line distance, so the tolerance is shared by the three axes: 0.0008 off on
// two of them is about 0.0011 and fails.
bool Near(Vector3 a, Vector3 b) {
  return glm::length(a - b) < 1e-3f;
}

}  // namespace

TEST(ItemPreviews, BurnerCopyTakesItsPoseAndTheRestaurantStepsAside) {
  PreviewFixture f;
  f.BootToStartScreen();
  ReviewBurner* preview = ReviewBurner::instance.get();
  ASSERT_TRUE(preview);
  preview->turnSpeed = 0;  // the copy keeps the pose it was given
  f.Tap("ButtonStore");
  ASSERT_TRUE(preview->isOpen);
  GameObject* copy = preview->burnerClone();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Near(copy->transform().localPosition(), {-1.4f, 3.5f, 5}));

  // The review camera takes over from the main one and the restaurant is hidden meanwhile. Closing
  // the store has to undo this, which is checked at the end of the test.
  EXPECT_TRUE(preview->CameraReview->activeSelf());
  EXPECT_FALSE(preview->MainCamera->activeSelf());
  EXPECT_FALSE(preview->RestaurantGroup->activeSelf());
  EXPECT_TRUE(preview->FireEffect && preview->FireEffect->activeInHierarchy());

  // Burner 9 stands in its own pose.
  ItemFamily::AddNewSlot("burners", 8, "burnerGroup9");
  // The slot was added to the saved items directly, so the store reloads before the item is
  // clicked. Slots count from 0, which is why slot 8 holds burnerGroup9.
  Store::instance->reloadStore();
  Store::instance->onClickItem("burnerGroup9");
  // Fetched again because the new choice may have replaced the copy, and the earlier pointer must
  // not be relied on after that.
  copy = preview->burnerClone();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Near(copy->transform().localPosition(), {-2.4f, 3.5f, 6}));

  // A touch on the store's buttons does not roar the flame; one off them does.
  f.Tap("ButtonNext");
  EXPECT_FALSE(preview->source->isPlaying());
  // The press is held across two frames on purpose: the sound follows the touch and must stop once
  // it is released.
  f.input.Press({270, 900});
  f.world.RunFrames(2);
  EXPECT_TRUE(preview->source->isPlaying());
  f.input.Release();
  f.world.RunFrames(2);
  EXPECT_FALSE(preview->source->isPlaying());

  // Closing on the burners also closes the decorations: the camera goes home.
  f.Tap("ButtonCloseStore");
  EXPECT_FALSE(preview->isOpen);
  EXPECT_FALSE(preview->burnerClone());
  EXPECT_TRUE(preview->MainCamera->activeSelf());
  EXPECT_TRUE(preview->RestaurantGroup->activeSelf());
  auto* anim = preview->MainCamera->GetComponent<Animator>();
  ASSERT_TRUE(anim);
  EXPECT_TRUE(anim->IsInState("moving back"));
}

TEST(ItemPreviews, TheNozzleShowsItsWaterJet) {
  PreviewFixture f;
  // Nozzle models are not part of the fixture's registration, so this test adds them itself,
  // before the boot.
  ember::content::RegisterNozzles();
  f.BootToStartScreen();
  ReviewNozzle* preview = ReviewNozzle::instance.get();
  ASSERT_TRUE(preview);
  f.Tap("ButtonStore");
  f.Tap("NozzleTab");
  ASSERT_TRUE(preview->isOpen);
  ASSERT_TRUE(preview->nozzleClone() && preview->HoseWaterEffect);
  EXPECT_EQ(preview->HoseWaterEffect->name(), "Water");
  EXPECT_TRUE(preview->HoseWaterEffect->activeInHierarchy());
  auto* jet = preview->HoseWaterEffect->GetComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(jet);
  // A jet can be playing before it has emitted anything, so it gets ten frames before its
  // particles are counted.
  f.world.RunFrames(10);
  EXPECT_TRUE(jet->isPlaying());
  EXPECT_GT(jet->particleCount(), 0);
}

TEST(ItemPreviews, DecorationStandsOnTheTableAndFollowsTheSelection) {
  PreviewFixture f;
  ItemFamily::SetOwned(
      "decorations", nlohmann::ordered_json{{"0", "TableAccessory_1"}, {"4", "TableAccessory_5"}});
  // The saved choice has to be in place before the boot, because the table's decoration is checked
  // before the store is opened. Slot 4 holds TableAccessory_5, as slots count from 0.
  ItemFamily::SetSelectedItem("decorations", 4, "TableAccessory_5");
  f.BootToStartScreen();
  ReviewDecorations* preview = ReviewDecorations::instance.get();
  ASSERT_TRUE(preview && preview->DecorationsClone);
  EXPECT_EQ(preview->DecorationsClone->name(), "TableAccessory_5(Clone)");
  f.Tap("ButtonStore");
  f.Tap("DecorationTab");
  EXPECT_TRUE(preview->anim->IsInState("moving startscene"));
  Store::instance->onClickItem("TableAccessory_1");
  EXPECT_EQ(preview->DecorationsClone->name(), "TableAccessory_1(Clone)");
  // A name with no model keeps the table as it is.
  preview->Select("Teapot");
  EXPECT_EQ(preview->DecorationsClone->name(), "TableAccessory_1(Clone)");
}
