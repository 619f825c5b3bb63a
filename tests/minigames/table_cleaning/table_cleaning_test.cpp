/*
 * Plays the table-cleaning mini-game by finger in a headless game, after checking two of its rules
 * on plain values. The fixture puts process 8 first in the level's list, Enter goes through the
 * start screen into it, and ClothRect turns the cloth's mesh into the screen rectangle that Sweep
 * rubs. Enter has to come before ClothRect, which reads the live TableClean and the main camera.
 * One played test wipes until the next process takes over, the other starts its press beside the
 * cloth.
 */
#include <gtest/gtest.h>

#include "../mini_game_fixture.h"
#include "content/minigames/table_cleaning/cloth_patterns.h"
#include "minigames/table_cleaning/check_well_cleaning.h"
#include "minigames/table_cleaning/table_cleaing_ui.h"
#include "minigames/table_cleaning/table_clean.h"
#include "minigames/table_cleaning/table_cloth.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace engine;
using ember::CheckWellCleaning;
using ember::TableClean;
using ember::TableCloth;

namespace {

struct TableCleaningGame : MiniGameFixture {
  // The base fixture sets this interval to 0 and runs the lambda afterwards, so the 1 is what the
  // boot sees.
  TableCleaningGame() : MiniGameFixture([] { DataConfig::SetBurner_TableCleaningInterval(1); }) {
    UseProcesses("8,4,5");
  }
  void Enter() {
    StartLevel();
    ASSERT_TRUE(RunUntil([] { return TableClean::instance && CheckWellCleaning::instance; }, 300));
    // Both instances can exist while the screen mask is still up, and a press made then could land
    // on the mask.
    world.RunFrames(70);
  }
  // The cloth's corners on the screen.
  void ClothRect(Vector2& lo, Vector2& hi) {
    Camera* cam = Camera::main();
    Bounds b = TableClean::instance->ClothMeshRender->gameObject()
                   ->GetComponent<MeshFilter>()
                   ->mesh->bounds();
    Vector3 c = TableClean::instance->ClothMeshRender->transform().position();
    // Nine tenths of the half size keeps a sweep along the rectangle's border on the cloth.
    Vector3 a = cam->WorldToScreenPoint(c - Vector3(b.extents.x, 0, b.extents.z) * 0.9f);
    Vector3 z = cam->WorldToScreenPoint(c + Vector3(b.extents.x, 0, b.extents.z) * 0.9f);
    // Sorted per axis because the projection decides which corner ends up left or lower, and Sweep
    // starts at the top left, (lo.x, hi.y).
    lo = Vector2(std::min(a.x, z.x), std::min(a.y, z.y));
    hi = Vector2(std::max(a.x, z.x), std::max(a.y, z.y));
  }
};

}  // namespace

TEST(TableCleaningRules, BrushRangeIsLimitedAndThePatternIsDrawnOnce) {
  // Values are held between 1 and 2: 0.5 rises to 1, 3 drops to 2 and 1.25 passes through.
  for (auto [tuned, range] : {std::pair{0.5f, 1.0f}, {3.0f, 2.0f}, {1.25f, 1.25f}})
    EXPECT_FLOAT_EQ(TableClean::BrushRangeFrom(tuned), range) << tuned;
  World world;
  EXPECT_EQ(TableCloth::ChooseIndex(2, false), 2);  // nothing drawn yet: a fresh pattern
  // The 2 was returned without being stored.
  EXPECT_EQ(TableCloth::saveIndex, -1);
  EXPECT_EQ(TableCloth::ChooseIndex(3, true), 3);   // the start screen draws
  EXPECT_EQ(TableCloth::ChooseIndex(1, false), 3);  // the kitchen keeps the start screen's
  EXPECT_EQ(TableCloth::ChooseIndex(0, true), 0);   // a new start screen draws again
}

TEST(TableCleaning, WipingTheClothCleansItAndHandsBackWithoutReward) {
  TableCleaningGame f;
  f.Enter();
  // The cloth shows the start screen's pattern.
  int pattern = TableCloth::saveIndex;
  ASSERT_GE(pattern, 0);
  auto& slots = TableClean::instance->ClothMeshRender->materials;
  EXPECT_EQ(slots[1]->GetTexture("_MainTex"), ember::content::ClothPatterns()[pattern]);

  int coins = PlayerPrefs::GetInt("currentCoin", 0);
  Vector2 lo, hi;
  f.ClothRect(lo, hi);
  f.Sweep(lo, hi, 12, 20);
  ASSERT_TRUE(TableClean::instance->isPressed);
  // The finger stays down between sweeps; at most six more follow the first, fewer once
  // CheckWellCleaning is done.
  for (int pass = 0; pass < 6 && !CheckWellCleaning::instance->isDone; ++pass)
    f.Sweep(lo, hi, 12, 20);
  ASSERT_TRUE(f.RunUntil([] { return TableClean::instance->isDone; }, 200));
  f.input.Release();
  EXPECT_FLOAT_EQ(ember::TableCleaingUI::instance->curFillAmountByWellPixels, 1);
  EXPECT_FALSE(TableClean::instance->TableClothTransform->activeSelf());
  GameObject* blick = TableClean::instance->transform().Find("VFX_Blick")->gameObject();
  EXPECT_TRUE(blick->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FLOAT_EQ(slots[0]->GetFloat("_AlphaTex", 1), 0);
  EXPECT_EQ(f.log.Count("now_step_string = 8"), 1);
  EXPECT_EQ(f.log.Count("ShowInterstitialDelay"), 0);
  // About two and a half seconds after the fade: the mask, then the next process.
  Ref<GameObject> process(ProcessManager::instance->curProcessObject.get());
  f.world.RunSeconds(1.9);
  EXPECT_TRUE(process);
  ASSERT_TRUE(f.RunUntil([&] { return !process; }, 120));
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin", 0), coins);
  // Process 4 is the second entry of "8,4,5".
  EXPECT_EQ(f.CurrentProcess(), 4);
}

TEST(TableCleaning, APressBesideTheClothHidesTheHintButLeavesTheRag) {
  TableCleaningGame f;
  f.Enter();
  Vector2 lo, hi;
  f.ClothRect(lo, hi);
  GameObject* hint = ember::TableCleaingUI::instance->TableCleaningGroup;
  ASSERT_TRUE(hint->activeSelf());
  f.input.Press({lo.x - 4, lo.y - 40});  // the wooden table below the cloth
  f.world.RunFrames(3);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(TableClean::instance->isPressed);
  // The finger is still down, so this slide shows that a press begun off the cloth does not turn
  // into wiping later.
  f.input.MoveTo({270, 480}, 10);
  f.world.RunFrames(10);
  EXPECT_FLOAT_EQ(TableClean::instance->timePainted, 0);
}
