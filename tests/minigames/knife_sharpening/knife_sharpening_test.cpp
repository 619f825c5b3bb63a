#include <gtest/gtest.h>

#include <set>

#include "../single_process_fixture.h"
#include "content/catalogue/catalogue.h"
#include "content/minigames/knife_sharpening/knife_sharpening_template.h"
#include "flow/process_type.h"
#include "grill/emotion.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_layout.h"
#include "services/third_party_sdk.h"

using ember::KnifeSharpening;
using ember::KnifeSharpeningScene;
using ember::KnifeSharpeningUI;
using engine::Vector2;

namespace {

constexpr int kFps = 99;
constexpr float kRight = 500;  // strokes start here (pixels; the screen is 540 wide)

struct SharpeningGame : SingleProcessGame {
  engine::LogCapture log;
  explicit SharpeningGame(const std::function<void()>& tuning = nullptr)
      : SingleProcessGame("9,4,5", tuning) {}

  KnifeSharpening& knife() {
    return *KnifeSharpeningScene::instance->knife()->GetComponent<KnifeSharpening>();
  }
  KnifeSharpeningUI& ui() { return *KnifeSharpeningUI::instance; }
  // Presses at the right and holds until the knife lies on the stone.
  void Land() {
    input.Press(Vector2(kRight, 300));
    world.RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return knife().isReady; }, kFps));
  }
  // Moves the held finger by `dx` pixels, `step` pixels a frame.
  void Slide(float dx, float step = 10) {
    int frames = std::max(1, static_cast<int>(std::abs(dx) / step));
    input.MoveTo(input.position() + Vector2(dx, 0), frames);
    world.RunFrames(frames);
  }
  // One stroke to the left of `length` pixels, then the finger lifts.
  void Stroke(float length) {
    Land();
    Slide(-length);
    Release();
    world.RunFrames(10);
  }
  int Emotions() { return static_cast<int>(world.FindObjectsOfType<ember::Emotion>().size()); }
  bool Shown(engine::ui::Button* button) {
    return button && button->gameObject()->activeInHierarchy();
  }
  void TapObject(engine::GameObject* go) {
    input.Tap(*engine::ui::Layout::ScreenPointOf(go));
    world.RunFrames(2);
  }
};

TEST(KnifeSharpening, TenStrokesOfTwoThirdsOfTheScreenMakeItSharp) {
  SharpeningGame g;
  ASSERT_TRUE(g.ReachProcess(ProcessType::Knifesharpening));
  KnifeSharpening& knife = g.knife();
  EXPECT_FLOAT_EQ(knife.DistanceTouch, 360);
  EXPECT_FLOAT_EQ(knife.TargetDistanceMove, 3600);
  // Before the first touch the guide draws its trail; the touch takes both away.
  g.world.RunFrames(20);
  EXPECT_EQ(g.world.FindObjectsOfType<engine::TrailRenderer>().size(), 1u);

  g.Stroke(340);
  EXPECT_EQ(g.world.FindObjectsOfType<engine::TrailRenderer>().size(), 0u);
  float progress = knife.Progress();
  EXPECT_NEAR(progress, 340.0f / 3600, 0.004f);
  EXPECT_FLOAT_EQ(g.ui().PRBar->fillAmount(), progress);
  EXPECT_FLOAT_EQ(knife.matKnife->GetFloat("_AlphaTex"), 1 - progress);
  EXPECT_GT(g.Emotions(), 0);  // good pop-ups while the blade moved

  for (int stroke = 2; stroke <= 11 && !knife.isFinished; ++stroke) g.Stroke(340);
  ASSERT_TRUE(knife.isFinished);
  EXPECT_FLOAT_EQ(knife.Progress(), 1.0f);
  EXPECT_TRUE(knife.VFX_Blick->activeInHierarchy());
  EXPECT_FLOAT_EQ(knife.matKnife->GetFloat("_AlphaTex"), 0);
  EXPECT_FALSE(g.ui().PRBar->transform().parent()->gameObject()->activeSelf());
  EXPECT_EQ(g.log.Count("Finish!"), 1);
  EXPECT_EQ(g.PostSteps(9), 1);

  // Sharp: it goes back to rest and ignores the finger.
  g.input.Press(Vector2(kRight, 300));
  g.world.RunFrames(kFps / 2);
  EXPECT_LT(engine::Vec3::Distance(knife.transform().localPosition(), knife.initPos), 0.011f);
  EXPECT_FALSE(knife.isPressed);
  g.Release();

  // The reward panel opens, its claim pays the reward and hands back.
  ASSERT_TRUE(g.RunUntil([&] { return g.Shown(g.ui().ButtonClaim.get()); }, kFps * 6));
  int coins = g.Pref("currentCoin", 0);
  g.TapObject(g.ui().ButtonClaim->gameObject());
  EXPECT_EQ(g.Pref("currentCoin", 0), coins + 20);
  EXPECT_TRUE(g.RunUntil([] { return !KnifeSharpeningScene::instance; }, kFps * 4));
  EXPECT_EQ(g.log.Count("Finish!"), 1);
  EXPECT_EQ(g.PostSteps(9), 1);
}

TEST(KnifeSharpening, StrokeEndsMoveTheReferenceAndMovementBothWaysCounts) {
  SharpeningGame g;
  ASSERT_TRUE(g.ReachProcess(ProcessType::Knifesharpening));
  KnifeSharpening& knife = g.knife();
  g.Land();
  engine::Vector3 stone = knife.startPos;
  // Past the left end: everything beyond a full stroke counts nothing.
  g.Slide(-480);
  EXPECT_LE(knife.curDistanceMoved, 360);
  EXPECT_GT(knife.curDistanceMoved, 340);
  EXPECT_FLOAT_EQ(knife.transform().localPosition().x,
                  stone.x - knife.Burner_KnifeSharpening_DistanceMove);
  EXPECT_FLOAT_EQ(knife.prevTouchMove.x, g.input.position().x + knife.DistanceTouch);
  // Back to the right inside the stroke: that counts too, and the knife follows.
  float before = knife.curDistanceMoved;
  g.Slide(90);
  EXPECT_NEAR(knife.curDistanceMoved - before, 90, 10);
  EXPECT_NEAR(knife.transform().localPosition().x,
              stone.x - knife.Burner_KnifeSharpening_DistanceMove * (1 - 90.0f / 360), 0.04f);

  // Held still: the sparks and the stone's sound stop after a moment; the bar stays.
  EXPECT_TRUE(knife.VFX_Sharpen->activeSelf());
  float progress = knife.Progress();
  g.input.Hold(kFps / 5);
  g.world.RunFrames(kFps / 5);
  EXPECT_FALSE(knife.VFX_Sharpen->activeSelf());
  EXPECT_FALSE(knife.source->isPlaying());
  EXPECT_FLOAT_EQ(knife.Progress(), progress);
  EXPECT_FLOAT_EQ(g.ui().PRBar->fillAmount(), progress);

  // Lifting sends the knife home; pressing again keeps what was stroked.
  g.Release();
  g.world.RunFrames(kFps);
  EXPECT_LT(engine::Vec3::Distance(knife.transform().localPosition(), knife.initPos), 0.011f);
  g.Stroke(200);
  EXPECT_GT(knife.Progress(), progress + 150.0f / 3600);
}

// With the reward adverts and the pop-ups switched off the knife still plays:
// no reaction ever shows, the first caption shows alone and the process hands
// back by itself after the result time.
TEST(KnifeSharpening, WithoutRewardsOrPopUpsTheCaptionShowsAndItMovesOn) {
  SharpeningGame g([] {
    DataConfig::SetBurner_Disable_RewardVideoProcess(true);
    DataConfig::SetBurner_DisablePictograph_Process(true);
  });
  ASSERT_TRUE(g.ReachProcess(ProcessType::Knifesharpening));
  for (int stroke = 0; stroke < 12 && !g.knife().isFinished; ++stroke) g.Stroke(340);
  ASSERT_TRUE(g.knife().isFinished);
  EXPECT_EQ(g.Emotions(), 0);
  g.world.RunFrames(10);
  EXPECT_TRUE(g.ui().ResultPanel->GetChild(2)->activeInHierarchy());
  EXPECT_FALSE(g.Shown(g.ui().ButtonClaim.get()));
  EXPECT_TRUE(g.RunUntil([] { return !KnifeSharpeningScene::instance; }, kFps * 2));
  EXPECT_EQ(g.PostSteps(9), 1);
}

// The store's knife is the one sharpened; a knife without a model leaves the
// placeholder in play.
TEST(KnifeSharpening, TheSelectedKnifeTakesThePlaceholdersSpot) {
  struct Case {
    const char* selected;
    const char* expected;
  };
  for (Case c :
       {Case{"kitchenKnife_6", "kitchenKnife_6(Clone)"}, Case{"kitchenKnife_404", "Knife"}}) {
    SCOPED_TRACE(c.selected);
    SharpeningGame g(
        [&] { engine::PlayerPrefs::SetString("kitchenknifesSelectedItem", c.selected); });
    ASSERT_TRUE(g.ReachProcess(ProcessType::Knifesharpening));
    engine::GameObject* holder =
        KnifeSharpeningScene::instance->transform().gameObject()->Find("KnifeHolder");
    ASSERT_EQ(holder->children().size(), 1u);
    engine::GameObject* knife = holder->GetChild(0);
    EXPECT_EQ(knife->name(), c.expected);
    EXPECT_EQ(KnifeSharpeningScene::instance->knife(), knife);
    // The flash and the spot came along.
    EXPECT_TRUE(knife->GetComponent<KnifeSharpening>()->VFX_Blick->transform().IsChildOf(
        &knife->transform()));
    EXPECT_EQ(knife->transform().localPosition(), knife->GetComponent<KnifeSharpening>()->initPos);
    g.Stroke(200);
    EXPECT_GT(g.knife().Progress(), 0);
  }
}

TEST(KnifeSharpening, EveryCatalogueKnifeHasItsOwnModel) {
  SharpeningGame g;  // boots the content
  std::set<std::string> looks;
  for (const auto& item : ember::content::KitchenKnifes()) {
    SCOPED_TRACE(item.name);
    const engine::Template* model =
        engine::Resources::LoadTemplate(std::string("KnifeSharpening/") + item.name);
    ASSERT_TRUE(model);
    engine::GameObject* knife = engine::Instantiate(model);
    auto* sharpening = knife->GetComponent<KnifeSharpening>();
    ASSERT_TRUE(sharpening);
    ASSERT_TRUE(sharpening->MeshRendererKnife);
    EXPECT_EQ(sharpening->MeshRendererKnife->material()->kind, engine::ShaderKind::DirtFade);
    EXPECT_FALSE(sharpening->TextureDirties.empty());
    auto* handle = knife->Find("Model/Handle")->GetComponent<engine::MeshRenderer>();
    auto* blade = sharpening->MeshRendererKnife->gameObject()->GetComponent<engine::MeshFilter>();
    looks.insert(std::to_string(blade->mesh->vertices.size()) + "/" +
                 std::to_string(handle->material()->color().r) +
                 std::to_string(handle->material()->color().g));
    engine::Destroy(knife);
  }
  EXPECT_EQ(looks.size(), ember::content::KitchenKnifes().size());
}

TEST(KnifeSharpening, TheBotStrokesUntilSharpAndClaims) {
  SingleProcessGame g("9,4,5");
  ASSERT_TRUE(g.RunUntil([] { return KnifeSharpeningScene::instance != nullptr; }));
  int coins = g.Pref("currentCoin", 0);
  ASSERT_TRUE(g.RunUntil([] { return !KnifeSharpeningScene::instance; }, kFps * 30));
  EXPECT_EQ(g.PostSteps(9), 1);
  EXPECT_EQ(g.Pref("currentCoin", 0), coins + 20);
}

}  // namespace

namespace {

TEST(KnifeSharpening, WithoutTheServicesItStartsOverFromTheLoadingScene) {
  engine::World world;
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::RegisterScene("LoadingScene", [] {});
  ember::content::RegisterKnifeSharpening();
  ASSERT_FALSE(ThirdPartySDK::instance);
  engine::Instantiate(engine::Resources::LoadTemplate(ProcessManager::kKnifesharpeningPath));
  // The knife is still set up before the scene goes.
  ASSERT_TRUE(KnifeSharpeningScene::instance);
  EXPECT_TRUE(KnifeSharpeningScene::instance->knife());
  world.RunFrames(2);
  EXPECT_EQ(world.activeSceneName(), "LoadingScene");
  engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
