/*
 * Plays the washing-up mini-game in a headless game, spraying the dishes through scripted presses
 * and sweeps, and checks what the level table, the stored counter and the chosen nozzle lead to.
 * Settings that the boot must see go in through the fixture's tuning function, while text tables
 * are registered after the boot and before Enter. Enter starts the level and waits for the hose
 * and the dish checker, so the tests touch Hose and CheckWell after it. A first test needs no
 * level and checks limits and nozzle angles directly.
 */
#include <gtest/gtest.h>

#include "../mini_game_fixture.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/common/paint_measure.h"
#include "minigames/washing_up/check_well.h"
#include "minigames/washing_up/hose.h"
#include "minigames/washing_up/washing_up_scene.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "progression/store.h"
#include "progression/ui_coin.h"

using namespace engine;
using ember::CheckWell;
using ember::Hose;

namespace {

// The level's first process is washing up; the grill stage follows.
struct WashingUpGame : MiniGameFixture {
  // The interval is set before the caller's function runs, so a test can still override it along
  // with its own preferences.
  explicit WashingUpGame(std::function<void()> tune = nullptr)
      : MiniGameFixture([tune] {
          DataConfig::SetBurner_WasshingUpInterval(1);
          if (tune) tune();
        }) {
    UseProcesses("1,4,5");
  }
  // Into the mini-game, past the mask's fade.
  void Enter() {
    StartLevel();
    // Both objects are awaited because the tests go on to use the hose and the dish checker
    // without looking for them again.
    ASSERT_TRUE(RunUntil([] { return Hose::instance && CheckWell::instance; }, 300));
    world.RunFrames(70);
  }
  // Counts the dishes whose texture the spray has altered, whether or not they are finished; 0
  // means that no dish was touched.
  int ChangedDishes() {
    int n = 0;
    for (auto* cache :
         CheckWell::instance->gameObject()->GetComponentsInChildren<ember::TextureCache>())
      n += cache->isChanged ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(WashingUpRules, RangeAndClearPointAreLimited) {
  // The range is held between 1 and 2, so 0.5 becomes 1, 3 becomes 2 and 1.5 is kept.
  for (auto [tuned, range] : {std::pair{0.5f, 1.0f}, {3.0f, 2.0f}, {1.5f, 1.5f}})
    EXPECT_FLOAT_EQ(Hose::WashableRangeFrom(tuned), range) << tuned;
  World world;
  DataConfig::SetDataConfigMode(1);
  // The tuned percentage becomes a share between 0.1 and 1: 5 % is raised to 0.1, 150 % is cut to
  // 1 and 70 % gives 0.7.
  for (auto [percent, share] : {std::pair{5, 0.1f}, {150, 1.0f}, {70, 0.7f}}) {
    DataConfig::SetBurner_ClearPoint_WashingupProcess(percent);
    EXPECT_FLOAT_EQ(CheckWell::ClearPoint(), share) << percent;
  }
  // With 100 % and the default factor the level is won at 0.85.
  EXPECT_FLOAT_EQ(ember::PaintingTimeBonus(30), 0.2f);
  EXPECT_FLOAT_EQ(ember::PaintingTimeBonus(5), 0.1f);
  // The nozzle leans at most 18 degrees toward each screen edge.
  Vector3 corner = Hose::AimEuler({540, 960, 0}, 540, 960);
  // The top right corner of a 540 by 960 screen gives a negative x angle and a positive y angle;
  // the middle, (270, 480), gives no lean at all.
  EXPECT_FLOAT_EQ(corner.x, -18);
  EXPECT_FLOAT_EQ(corner.y, 18);
  EXPECT_EQ(Hose::AimEuler({270, 480, 0}, 540, 960), Vector3(0));
}

TEST(WashingUp, SprayingTheDishesWinsPaysAndHandsBack) {
  // Stored before the boot, so the level that Enter opens is already picked by this counter.
  WashingUpGame f([] { PlayerPrefs::SetInt("WashingUp_Level", 6); });
  f.Enter();
  int coins = PlayerPrefs::GetInt("currentCoin", 0);
  // One sweep makes 8 passes, 580 / 7 or about 83 pixels apart. Up to 8 sweeps are allowed, and
  // the loop ends early once the dishes count as clean.
  for (int pass = 0; pass < 8 && !CheckWell::instance->isDone; ++pass)
    f.Sweep({40, 200}, {500, 780}, 8);
  f.input.Release();
  // The level may also finish shortly after the last sweep, so it gets 600 more frames. The
  // instance is tested first because the predicate runs every frame and must not read through an
  // empty one.
  ASSERT_TRUE(f.RunUntil([] { return CheckWell::instance && CheckWell::instance->isDone; }, 600));
  EXPECT_GT(Hose::instance->timePainted, 1.0f);
  // The counter at the table's last level comes back to 1; the step is reported.
  EXPECT_EQ(PlayerPrefs::GetInt("WashingUp_Level", 0), 1);
  EXPECT_EQ(f.log.Count("now_step_string = 1"), 1);
  EXPECT_EQ(f.log.Count("ShowInterstitialDelay"), 1);
  // The dirt is gone and the dishes shine.
  for (const auto& dish : CheckWell::instance->dishes)
    EXPECT_FLOAT_EQ(dish.material->GetFloat("_AlphaTex", 1), 0);
  auto* ui = ember::MiniGameUICanvas::instance.get();
  ASSERT_TRUE(ui);
  ASSERT_TRUE(f.RunUntil(
      [&] { return ui->ButtonClaim && ui->ButtonClaim->gameObject()->activeInHierarchy(); }, 400));
  EXPECT_TRUE(ui->ResultPanel->GetChild(2)->activeSelf());  // "Sparkling!"
  // Held from before the claim, because curProcessObject moves on to the next process; this
  // reference turns false when the washing-up object is destroyed.
  Ref<GameObject> process(ProcessManager::instance->curProcessObject.get());
  f.Tap("ButtonClaim");
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin", 0), coins + 20);
  ASSERT_TRUE(f.RunUntil([&] { return !process; }, 300));
  // The second entry of "1,4,5" is running now.
  EXPECT_EQ(f.CurrentProcess(), 4);
  // The scene's own coin counter counts again and shows what was paid.
  ASSERT_TRUE(ember::UICoin::instance);
  EXPECT_EQ(ember::UICoin::instance->TextCoin->text, ember::UICoin::Format(coins + 20));
}

TEST(WashingUp, APressOnAButtonDoesNotSpray) {
  WashingUpGame f;
  f.Enter();
  GameObject* setting = f.Find("ButtonSetting");
  ASSERT_TRUE(setting);
  // Pressed and held, not tapped, so that isPressed is read while the finger is still down on the
  // button.
  f.input.Press(*ui::Layout::ScreenPointOf(setting));
  f.world.RunFrames(5);
  EXPECT_FALSE(Hose::instance->isPressed);
  f.input.Release();
  f.world.RunFrames(2);
  // That was a tap on the settings button: Esc closes its panel again.
  f.input.PressKey(engine::KeyCode::Escape);
  f.world.RunFrames(2);
  f.input.Press({270, 400});
  f.world.RunFrames(2);
  // The same script does start the hose away from the button, so the earlier false was due to the
  // button and not to a hose that ignores every press.
  EXPECT_TRUE(Hose::instance->isPressed);
}

TEST(WashingUp, SprayBesideTheDishesSplashesButWashesNothing) {
  WashingUpGame f;  // level 1: two plates in the middle of the rack
  f.Enter();
  f.input.Press({14, 880});
  f.world.RunFrames(40);
  ASSERT_TRUE(Hose::instance->isPressed);
  EXPECT_TRUE(Hose::instance->SplashEffect->isEmitting());
  EXPECT_FALSE(Hose::instance->BubblesEffect->isEmitting());
  // The hose is pressed and splashing, yet this time stays 0: it grows with spray that reaches a
  // dish, not with the length of the press.
  EXPECT_FLOAT_EQ(Hose::instance->timePainted, 0);
  EXPECT_EQ(f.ChangedDishes(), 0);
  // A miss is answered with a bad pop-up.
  auto* ui = ember::MiniGameUICanvas::instance.get();
  // A delay above 0 is the trace the pop-up leaves; its upper bound is the delay used for bad
  // reactions.
  EXPECT_GT(ui->EmotionDelayTime, 0);
  EXPECT_LE(ui->EmotionDelayTime, ember::MiniGameUICanvas::kBadEmotionFrames);
  f.input.Release();
  f.world.RunFrames(60);
  EXPECT_FALSE(Hose::instance->isPressed);
  // Sixty frames after the release the hose is back at its resting place, within a small
  // tolerance.
  EXPECT_LT(Vec3::Distance(Hose::instance->transform().localPosition(), Hose::instance->InitialPos),
            0.02f);
}

TEST(WashingUp, DamagedTableOrCounterPlaysLevelOneWithOneWarning) {
  struct Case {
    const char* table;
    int counter;
  };
  for (Case c :
       {Case{"Level,Template\nlevel 1\nlevel 2,\n", 2},               // lines without a name
        Case{"Level,Template\nlevel 1,Level1\nlevel 2,Level2\n", 5},  // counter past the end
        Case{"Level,Template\nlevel 1,NoSuchLevel\n", 1}}) {          // a missing template
    // The table is replaced after the boot but before Enter, and each case boots a new game, so no
    // counter or table carries over to the next one.
    WashingUpGame f([&] { PlayerPrefs::SetInt("WashingUp_Level", c.counter); });
    f.UseText("WashingUp_Levels", c.table);
    f.Enter();
    // The two messages are added up because a bad table and a missing template are reported in
    // different words; either way exactly one may appear.
    EXPECT_EQ(f.log.Count("WashingUp_Levels") + f.log.Count("This level was not found"), 1)
        << c.table;
    ASSERT_TRUE(CheckWell::instance) << c.table;
    EXPECT_EQ(CheckWell::instance->dishes.size(), 2u) << c.table;  // Level1's two plates
    // The fallback is also stored: the second case starts with counter 5 on a table of two levels
    // and ends with 1.
    EXPECT_EQ(PlayerPrefs::GetInt("WashingUp_Level", 0), 1) << c.table;
  }
}

TEST(WashingUp, EveryNozzleOfTheCatalogueHasItsModelAndSpray) {
  for (const char* nozzle : {"Nozzle_1", "Nozzle_2", "Nozzle_3", "Nozzle_4", "Nozzle_5", "Nozzle_6",
                             "Nozzle_7", "Nozzle_8", "Nozzle_9"}) {
    // The selection is stored before the boot, so every nozzle needs a game of its own.
    WashingUpGame f([&] { PlayerPrefs::SetString("nozzlesSelectedItem", nozzle); });
    f.Enter();
    ASSERT_TRUE(Hose::instance->HoseTransform) << nozzle;
    // The suffix shows that the hose holds an instance made from the nozzle's own template, for
    // example "Nozzle_3(Clone)".
    EXPECT_EQ(Hose::instance->HoseTransform->name(), std::string(nozzle) + "(Clone)");
    ASSERT_TRUE(Hose::instance->WaterEffect) << nozzle;
    f.input.Press({270, 500});
    f.world.RunFrames(10);
    EXPECT_TRUE(Hose::instance->WaterEffect->isEmitting()) << nozzle;
    // Ten frames of spray in the middle of the rack must also reach a dish, so an emitting effect
    // alone is not enough.
    EXPECT_GT(Hose::instance->timePainted, 0) << nozzle;
  }
}
