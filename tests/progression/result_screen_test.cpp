/*
 * Drives the result screen and the coin counter on a canvas of their own, without the rest of the
 * game. Show turns the stars into a reward, claiming adds it to the saved "currentCoin", and the
 * counter then rolls to that balance before the start scene loads. Each test creates its World
 * first, saves a balance, builds the screen and runs a step before using it.
 */
#include <gtest/gtest.h>

#include "content/ui/screen_builders.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/result.h"
#include "progression/ui_coin.h"

using namespace engine;
using namespace ember;

namespace {

struct ResultScreen {
  Result* result = nullptr;
  UICoin* coin = nullptr;
};

// Builds into World::Current(), so the caller must already have a World alive. The returned
// pointers do not own the components and must not be used after that world is gone.
ResultScreen Build() {
  World::Current().BeginBuild();
  GameObject* canvas = ui::Layout::CreateCanvas("Canvas");
  GameObject* coin = content::BuildUICoin(canvas);
  GameObject* result = content::BuildResultScreen(canvas);
  World::Current().EndBuild();
  return {result->GetComponent<Result>(), coin->GetComponent<UICoin>()};
}

}  // namespace

TEST(ResultScreen, ClaimPaysOnceThenHandsBackToTheStartScreen) {
  World world;
  // An empty scene is enough: it gives the load that follows the claim something to find.
  SceneManager::RegisterScene("StartScene", [] {});
  PlayerPrefs::SetInt("currentCoin", 40);
  ResultScreen s = Build();
  world.StepFixed();
  Ref<GameObject> claim(s.result->ButtonClaim->gameObject());
  EXPECT_FALSE(claim->activeSelf());
  s.result->Show(2);
  // Two stars are worth 20 here, and the advert button offers three times that, 60.
  EXPECT_EQ(s.result->CoinReward, 20);
  EXPECT_EQ(s.result->TextCoinReward[0]->text, "20");
  auto* adText = s.result->ButtonWatchAds->transform().Find("Text");
  EXPECT_EQ(adText->gameObject()->GetComponent<ui::Text>()->text, "60");
  // The two waits, 1.9 s and then 0.2 s, bracket the moment about two seconds after Show when the
  // claim button appears.
  world.RunSeconds(1.9);
  EXPECT_FALSE(claim->activeSelf());
  world.RunSeconds(0.2);
  EXPECT_TRUE(claim->activeSelf());

  s.result->ButtonClaim->Press();
  s.result->ButtonClaim->Press();
  s.result->WatchAds();
  // The second press and the late advert must add nothing: 40 + 20 is 60, where a double claim
  // would give 80.
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 60);
  EXPECT_FALSE(s.result->ButtonClaim->interactable);
  EXPECT_FALSE(s.result->ButtonWatchAds->interactable);
  // The number rolls to the new balance.
  world.RunSeconds(0.6);
  EXPECT_EQ(s.coin->TextCoin->text, "60");
  bool back = false;
  // Added after the claim, so it catches the scene load only if that has not happened during the
  // 0.6 s roll of the counter.
  SceneManager::AddSceneLoadedListener(
      [&](const std::string& name) { back = name == "StartScene"; });
  world.RunSeconds(1.6);
  EXPECT_TRUE(back);
}

TEST(ResultScreen, OneStarShowsOnlyTheRetryButton) {
  World world;
  PlayerPrefs::SetInt("currentCoin", 10);
  ResultScreen s = Build();
  world.StepFixed();
  s.result->Show(1);
  world.StepFixed();
  GameObject* panel = s.result->gameObject()->GetChild(0);
  // Counts children whether active or not, so a result of one means the other buttons have left
  // the panel and are not merely hidden.
  ASSERT_EQ(panel->transform().childCount(), 1);
  EXPECT_EQ(panel->GetChild(0)->name(), "ButtonRetry");
  EXPECT_TRUE(panel->GetChild(0)->activeSelf());
  // Longer than the two seconds after which a claim button would appear with more stars, so a late
  // payment would show up too.
  world.RunSeconds(3);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 10);
  EXPECT_TRUE(world.activeSceneName().empty());  // waits for the retry button
}

TEST(UICoinBuy, RefusedPurchaseChangesNothing) {
  World world;
  PlayerPrefs::SetInt("currentCoin", 120);
  ResultScreen s = Build();
  world.StepFixed();
  EXPECT_FALSE(s.coin->Buy(150));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 120);
  // Succeeds from the untouched 120 and leaves 20, which also shows that the refusal took no part
  // of the price.
  EXPECT_TRUE(s.coin->Buy(100));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 20);
}
