/*
 * Tests the display the mini-games share, and the finish sequence that stores progress, shows the
 * result and hands back. DisplayFixture boots the game, loads an empty scene and builds the
 * display on a process object; the tests then tap, step time and read labels, bar, panel and
 * coins. The finish tests put a controller on that same object, and its destruction is the sign
 * that the hand-back is complete.
 */
#include <gtest/gtest.h>

#include "../../flow/front_fixture.h"
#include "content/grill/grill_content.h"
#include "content/minigames/common/mini_game_ui_builder.h"
#include "grill/emotion.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

using namespace engine;
using ember::MiniGameUICanvas;
namespace mc = ember::content;

namespace {

// A booted game with a mini-game display on screen, as a process object holds it.
struct DisplayFixture : FrontFixture {
  GameObject* process = nullptr;
  MiniGameUICanvas* ui = nullptr;

  // `before` runs once the game has booted and local tuning is on, but before the display is
  // built, so the stored values and settings it writes are there when the display first reads
  // them.
  explicit DisplayFixture(std::function<void()> before = nullptr,
                          mc::MiniGameUIOptions options = {}) {
    ember::content::RegisterGrillContent();  // the pop-up templates
    BootToStartScreen();
    // An empty scene: only the display is on screen, the services stay.
    SceneManager::RegisterScene("MiniGameDisplayTest", [] {});
    world.LoadScene("MiniGameDisplayTest");
    world.RunFrames(1);
    UseLocalTuning();
    if (before) before();
    process = GameObject::Create("Process");
    ui = mc::BuildMiniGameUI(process, options);
    world.RunFrames(2);
  }

  int Coins() { return PlayerPrefs::GetInt("currentCoin", 0); }
  // Plays the advert service's part: it reports itself ready and an advert loaded, then a frame
  // passes so the game can take that in.
  void OfferAdvert() {
    ads->events().initialized();
    ads->events().rewardedLoaded("");
    ads->rewardedReady = true;
    world.RunFrames(1);
  }
  int EmotionsShown() {
    return static_cast<int>(
        ui->ParentCanvasEffect->GetComponentsInChildren<ember::Emotion>().size());
  }
};

std::string CoinText(MiniGameUICanvas* ui) {
  return ui->CoinLabel->GetComponentInChildren<ui::Text>(true)->text;
}

}  // namespace

TEST(MiniGameDisplay, CoinLabelHasTwoDigitsAndKeySlotsFollowTheStoredKeys) {
  struct Case {
    int coins;
    const char* shown;
    int keys;
    int lit;
  };
  // Coins are padded to two digits, so 7 shows as "07" while 1234 stays whole. There are three key
  // slots, so five stored keys still light only three.
  for (Case c :
       {Case{7, "07", 0, 0}, Case{0, "00", 2, 2}, Case{1234, "1234", 3, 3}, Case{12, "12", 5, 3}}) {
    DisplayFixture f([&] {
      PlayerPrefs::SetInt("currentCoin", c.coins);
      PlayerPrefs::SetInt("KeysCollected", c.keys);
    });
    EXPECT_EQ(CoinText(f.ui), c.shown) << c.coins;
    Transform* panel = f.ui->transform().Find("Chest Bonus/Keys/Panel");
    ASSERT_TRUE(panel);
    auto slots = panel->gameObject()->GetComponentsInChildren<ui::Image>(true);
    ASSERT_EQ(slots.size(), 3u);
    int lit = 0;
    for (auto* slot : slots) lit += slot->sprite == f.ui->SpriteKey ? 1 : 0;
    EXPECT_EQ(lit, c.lit) << c.keys;
    // Slots light from the first one on, so one lit slot is enough to light slot 0.
    EXPECT_EQ(slots[0]->sprite, c.lit > 0 ? f.ui->SpriteKey : f.ui->SpriteKeyLock);
  }
}

TEST(MiniGameDisplay, HiddenGameUIIsGoneOnlyWithTheServices) {
  // With this setting the three references are empty, so code that uses them has to check first.
  DisplayFixture f([] { DataConfig::SetBurner_Disable_GameUIProcess(true); });
  EXPECT_FALSE(f.ui->CoinLabel);
  EXPECT_FALSE(f.ui->ChestBonus);
  EXPECT_FALSE(f.ui->ButtonSetting);
}

TEST(MiniGameDisplay, TouchOnTheUIDoesNotStartTheGame) {
  DisplayFixture f;
  ASSERT_TRUE(f.ui->GuideFinger);
  EXPECT_TRUE(f.ui->GuideFinger->activeSelf());
  EXPECT_FALSE(f.ui->transform().Find("GuideGroup/GuideStill"));  // the still hand went
  // A tap on a button is the button's alone. The next tap, away from the buttons, starts the game
  // and removes both the prompt and the guide finger.
  f.Tap("ButtonSetting");
  EXPECT_FALSE(f.ui->isStartedGame);
  EXPECT_TRUE(f.ui->TapToStart);
  f.TapAt({270, 480});
  EXPECT_TRUE(f.ui->isStartedGame);
  EXPECT_FALSE(f.ui->TapToStart);
  EXPECT_FALSE(f.ui->GuideFinger);
}

TEST(MiniGameDisplay, BarGlidesToTheTargetAndThePixelShareNeverFalls) {
  DisplayFixture f;
  f.world.RunSeconds(0.3);  // a window with target 0 ends
  f.ui->UpdatePRBar(0.4f, 0.1f);
  f.ui->UpdatePRBar(0.2f, 0.1f);  // a smaller pixel share is ignored
  EXPECT_FLOAT_EQ(f.ui->curFillAmountByWellPixels, 0.4f);
  // The target is the largest pixel share so far plus the latest time share: 0.4 + 0.1, not 0.2 +
  // 0.1.
  EXPECT_FLOAT_EQ(f.ui->Target(), 0.5f);
  f.world.RunSeconds(0.6);
  EXPECT_NEAR(f.ui->PRBar->fillAmount(), 0.5f, 0.02f);
  // The pixel share stays at 0.4 and the time share drops to 0, so the target as a whole can fall.
  f.ui->UpdatePRBar(0.4f, 0.0f);  // the time share follows the latest value
  EXPECT_FLOAT_EQ(f.ui->Target(), 0.4f);
  // Half a window after the next window starts the bar is about half-way.
  f.world.RunUntil([&] { return f.ui->PRBar->fillAmount() < 0.5f; }, 60);
  float first = f.ui->PRBar->fillAmount();
  f.world.RunSeconds(0.12);
  float mid = f.ui->PRBar->fillAmount();
  // The bar must be on its way down from 0.5 but not there yet; a jump straight to 0.4 would fail
  // the second check.
  EXPECT_LT(mid, first);
  EXPECT_GT(mid, 0.4f);
}

TEST(MiniGameDisplay, PopUpsWaitForTheirFrameCoolDown) {
  DisplayFixture f;
  Vector3 at{270, 400, 0};
  // The first argument is the kind, 0 for good and 1 for bad. The kind just shown sets how many
  // frames must pass before the next pop-up of either kind.
  f.ui->AddGoodEmotionDelay(1, at, at);
  f.world.RunFrames(1);
  f.ui->AddGoodEmotionDelay(0, at, at);  // next frame: still cooling down
  EXPECT_EQ(f.EmotionsShown(), 1);
  f.world.RunFrames(48);
  f.ui->AddGoodEmotionDelay(0, at, at);
  EXPECT_EQ(f.EmotionsShown(), 1);  // 49 frames after a bad one
  f.world.RunFrames(1);
  f.ui->AddGoodEmotionDelay(0, at, at);  // 50 frames: a good one shows
  EXPECT_EQ(f.ui->EmotionDelayTime, MiniGameUICanvas::kGoodEmotionFrames);
  f.world.RunFrames(59);
  f.ui->AddGoodEmotionDelay(1, at, at);
  // The wait drops by one each frame, and a refused call leaves it alone: 60 less 59 frames is 1.
  EXPECT_EQ(f.ui->EmotionDelayTime, 1);  // 59 frames after a good one: dropped
  f.world.RunFrames(1);
  f.ui->AddGoodEmotionDelay(1, at, at);
  EXPECT_EQ(f.ui->EmotionDelayTime, MiniGameUICanvas::kBadEmotionFrames);

  DisplayFixture off([] { DataConfig::SetBurner_DisablePictograph_Process(true); });
  off.ui->AddGoodEmotionDelay(0, at, at);
  EXPECT_EQ(off.EmotionsShown(), 0);
}

TEST(MiniGameDisplay, ResultPanelShowsItsChildrenByPosition) {
  struct Case {
    int button, text;
    std::array<bool, 4> shown;
  };
  // The first number picks child 0 or 1 and the second picks child 2 or 3, with 0 for none. So 1,
  // 2 shows children 0 and 3, and 2, 1 shows children 1 and 2.
  for (Case c : {Case{0, 0, {false, false, false, false}}, Case{0, 1, {false, false, true, false}},
                 Case{1, 2, {true, false, false, true}}, Case{2, 1, {false, true, true, false}}}) {
    DisplayFixture f;
    f.ui->ShowResult(c.button, c.text);
    EXPECT_TRUE(f.ui->ResultPanel->activeSelf());
    EXPECT_FALSE(f.ui->PRBar->transform().parent()->gameObject()->activeSelf());
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(f.ui->ResultPanel->GetChild(i)->activeSelf(), c.shown[i])
          << c.button << "," << c.text << " child " << i;
  }
}

TEST(MiniGameDisplay, RewardIsClampedAndClaimShowsLateAndPaysOnce) {
  // The tuned reward is held between 1 and 1000: 0 and -5 pay 1, 5000 pays 1000.
  for (auto [set, pays] : {std::pair{0, 1}, {-5, 1}, {20, 20}, {5000, 1000}}) {
    DisplayFixture f([set = set] { DataConfig::SetBurner_ResultCoinTwoStarSetValue(set); });
    int claims = 0;
    f.ui->Setup([&] { ++claims; }, nullptr, nullptr);
    f.ui->ShowResult(1, 0);
    EXPECT_EQ(f.ui->CoinReward, pays);
    EXPECT_EQ(f.ui->TextCoinReward[0]->text, std::to_string(pays));
    EXPECT_FALSE(f.ui->ButtonClaim->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f.ui->ButtonWatchAds->transform().localScale().x, 0.1f);
    // The claim button appears two seconds after the panel: still hidden at 1.9, there at 2.1.
    f.world.RunSeconds(1.9);
    EXPECT_FALSE(f.ui->ButtonClaim->gameObject()->activeSelf());
    f.world.RunSeconds(0.2);
    ASSERT_TRUE(f.ui->ButtonClaim->gameObject()->activeSelf());
    int before = f.Coins();
    f.Tap("ButtonClaim");
    f.ui->Claim();  // a second claim (a double tap) pays nothing
    EXPECT_EQ(f.Coins(), before + pays);
    EXPECT_EQ(claims, 1);
    // Claiming also shuts the advert button, so one result cannot be paid both ways.
    EXPECT_FALSE(f.ui->ButtonWatchAds->interactable);
  }
}

TEST(MiniGameDisplay, AdvertPaysTheMultipleOnlyWhenCompletedAndOnlyOnce) {
  DisplayFixture f;
  int completed = 0;
  f.ui->Setup(
      nullptr, [&] { ++completed; }, nullptr);
  f.ui->ShowResult(1, 1);
  int before = f.Coins();

  // Not completed: nothing paid, the button can be pressed again.
  f.ui->WatchAds();  // no advert ready: answers false at once
  f.world.RunFrames(2);
  EXPECT_EQ(f.Coins(), before);
  EXPECT_TRUE(f.ui->ButtonWatchAds->interactable);
  EXPECT_EQ(completed, 0);

  f.OfferAdvert();
  f.ui->WatchAds();
  EXPECT_FALSE(f.ui->ButtonWatchAds->interactable);  // while the advert plays
  f.ads->events().rewardedReceived("", "coins", 1);
  f.world.RunFrames(2);
  // The coins come with the reward event, not with the press, and both buttons stay shut from then
  // on.
  EXPECT_EQ(f.Coins(), before + 60);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(f.ui->ButtonWatchAds->interactable);
  EXPECT_FALSE(f.ui->ButtonClaim->interactable);

  // A second advert or a claim afterwards pays nothing.
  f.ui->WatchAds();
  f.ads->events().rewardedReceived("", "coins", 1);
  f.ui->Claim();
  f.world.RunFrames(2);
  EXPECT_EQ(f.Coins(), before + 60);
  EXPECT_EQ(completed, 1);
}

TEST(MiniGameDisplay, RetryRunsItsCallback) {
  DisplayFixture f;
  int retries = 0;
  // Setup takes the claim, advert and retry callbacks in that order, and unused ones may be null.
  f.ui->Setup(nullptr, nullptr, [&] { ++retries; });
  f.ui->ShowResult(2, 0);
  f.Tap("ButtonRetry");
  EXPECT_EQ(retries, 1);
}

TEST(MiniGameDisplay, KnifeStyleSetsItsBarAtOnceAndHidesItWhenFull) {
  // The kind is chosen before the display is built, since it decides which start prompt and bar
  // the display gets.
  mc::MiniGameUIOptions knife;
  knife.kind = mc::MiniGameUIOptions::Kind::KnifeSharpening;
  DisplayFixture f(nullptr, knife);
  ASSERT_TRUE(ember::KnifeSharpeningUI::instance);
  EXPECT_TRUE(f.ui->TapToStart);
  EXPECT_EQ(f.ui->TapToStart->name(), "TAPTOSHARPEN");
  // The fill is read with no frame in between, so this bar is set directly instead of gliding.
  f.ui->UpdatePRBar(0.3f);
  EXPECT_FLOAT_EQ(f.ui->PRBar->fillAmount(), 0.3f);
  f.ui->UpdatePRBar(1.0f);
  EXPECT_FALSE(f.ui->PRBar->transform().parent()->gameObject()->activeSelf());
}

TEST(MiniGameFinish, LevelCountersWrapAfterTheirLastLevel) {
  // The counter goes up by one until the last level. At or past it, as with 10 of 10 or a stale 7
  // of 3, it returns to 1.
  for (auto [current, last, next] :
       {std::tuple{1, 10, 2}, {9, 10, 10}, {10, 10, 1}, {15, 15, 1}, {3, 3, 1}, {7, 3, 1}})
    EXPECT_EQ(ember::NextLevelCounter(current, last), next) << current << "/" << last;
}

namespace {
// A controller of the test: finishes when told to and hands back through the mask.
class TestController : public Component {
 public:
  // Must be set before finish(), which passes it to the sequence.
  ember::FinishRow row;
  void finish() {
    ember::RunFinishSequence(*this, MiniGameUICanvas::instance, row,
                             [this] { ember::NextScene(gameObject()); });
  }
};
}  // namespace

TEST(MiniGameFinish, RewardsOffShowsTheCaptionThenHandsBack) {
  DisplayFixture f([] { DataConfig::SetBurner_Disable_RewardVideoProcess(true); });
  auto* controller = f.process->AddComponent<TestController>();
  controller->row = ember::kWashingUpFinish;
  // The last level is cut to 3 so that the stored 3 wraps to 1.
  controller->row.lastLevel = 3;
  PlayerPrefs::SetInt("WashingUp_Level", 3);
  controller->finish();
  // No frame has run since finish(), so the counter, the analytics event and the caption are all
  // done within that call.
  EXPECT_EQ(PlayerPrefs::GetInt("WashingUp_Level"), 1);
  ASSERT_FALSE(f.analytics->events.empty());
  EXPECT_EQ(f.analytics->events.back().name, "post_step");
  EXPECT_TRUE(f.ui->ResultPanel->GetChild(2)->activeSelf());
  EXPECT_FALSE(f.ui->ResultPanel->GetChild(0)->activeSelf());
  // The Ref turns empty when the object is destroyed, while the plain pointer in the fixture would
  // be left dangling.
  Ref<GameObject> process(f.process);
  // The caption stays for about a second, so at 0.9 the process must still be there.
  f.world.RunSeconds(0.9);
  EXPECT_TRUE(process);
  f.world.RunSeconds(0.2 + 60 / 60.0 + 0.2);  // the mask's 50-frame fade
  EXPECT_FALSE(process);
}

TEST(MiniGameFinish, RewardPanelOpensAfterItsDelayAndAClaimHandsBack) {
  DisplayFixture f;
  auto* controller = f.process->AddComponent<TestController>();
  controller->row = ember::kFoodSelectionFinish;
  controller->finish();
  EXPECT_FALSE(f.ui->ResultPanel->activeSelf());
  // The panel opens after about one second, and its claim button two seconds later, hence the wait
  // of 2.1 before the tap.
  f.world.RunSeconds(1.05);
  EXPECT_TRUE(f.ui->ResultPanel->GetChild(0)->activeSelf());
  EXPECT_TRUE(f.ui->ResultPanel->GetChild(2)->activeSelf());
  f.world.RunSeconds(2.1);
  Ref<GameObject> process(f.process);
  f.Tap("ButtonClaim");
  // The hand-back starts about two seconds after the claim: at 1.8 the process is still there, and
  // the last wait covers the rest and the mask's fade.
  f.world.RunSeconds(1.8);
  EXPECT_TRUE(process);
  f.world.RunSeconds(0.3 + 60 / 60.0 + 0.2);
  EXPECT_FALSE(process);
}
