// The grill stage drawn through SDL's offscreen driver before the first touch:
// raw, cooked and burnt food tell apart at a glance, the cooked part carries
// grill marks, and the burner waits in full view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "grill/game_manager.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/png.h"

using ember::GameManager;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

bool InBurnerPhase() {
  GameManager* gm = GameManager::instance;
  return gm && gm->gameObject()->activeInHierarchy() && gm->currStage == 1;
}

float Luminance(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The texture coordinate of a point on a food's top (the food lays its top
// out from above, see FoodUVs).
Vector2 TopUv(GameObject& food, float x, float z) {
  engine::Bounds b = food.GetComponent<engine::MeshFilter>()->mesh->bounds();
  Vector3 lo = b.min(), size = b.size();
  return {0.02f + (x - lo.x) / size.x * 0.96f, 0.25f + (z - lo.z) / size.z * 0.73f};
}

// Where a point on a food's top lands on the screen.
Vector2 OnScreen(GameObject& food, float x, float z) {
  float top = food.GetComponent<engine::MeshFilter>()->mesh->bounds().max().y;
  Vector3 s =
      engine::Camera::main()->WorldToScreenPoint(food.transform().TransformPoint({x, top, z}));
  return {s.x, s.y};
}

Color Pixel(const engine::Image& img, Vector2 p) {
  return img.GetPixel(std::clamp(static_cast<int>(p.x), 0, img.width - 1),
                      std::clamp(static_cast<int>(p.y), 0, img.height - 1));
}

}  // namespace

TEST(FoodLook, RawCookedAndBurntReadApartAndTheBurnerRestsInView) {
  autoplay::BotOptions one;
  one.levels = 1;
  // Level 1: two steaks, with no chest key lying on one.
  GrillGame game(one, [] {
    GrillGame::LocalTuning();
    DataConfig::SetDisable_ChestBonus(true);
  });
  ASSERT_TRUE(game.RunUntil(InBurnerPhase));
  engine::ScriptedInput nobody;
  game.world.SetInputDriver(&nobody);  // the first touch has not come yet
  GameObject* cooked = game.world.Find("Steak1");
  GameObject* raw = game.world.Find("Steak2");
  ASSERT_TRUE(cooked && raw);
  auto* canvas = cooked->GetComponent<engine::PaintCanvas>();
  ASSERT_TRUE(canvas->Fill("Mat_Well", Color::White()));
  // A burnt patch on its right half; the left half stays just cooked.
  engine::Brush brush(0.2f);
  engine::PaintOptions burnt;
  burnt.burnt = true;
  for (float dx : {-0.06f, 0.06f})
    for (float dz : {-0.06f, 0.06f}) canvas->PaintAt(brush, TopUv(*cooked, 0.4f + dx, dz), burnt);

  // Sample points are taken on the frame that is written: the griddle turns.
  Vector2 rawPoint, burntPoint;
  std::vector<Vector2> cookedLine;
  Vector2 nozzle, canister;
  auto dir = std::filesystem::path(EMBER_TEST_OUTPUT_DIR) / "ember-grill-shots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "food_look.png").string();
  engine::UseOffscreenVideoWithoutDisplay();
  engine::WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.rememberSize = false;
  o.fixedStep = true;
  int frames = 0;
  o.screenshotAt = [&](engine::World&) -> std::string {
    if (++frames != 60) return "";
    rawPoint = OnScreen(*raw, 0, 0);
    burntPoint = OnScreen(*cooked, 0.4f, 0);
    cookedLine.clear();
    for (float x = -0.65f; x <= -0.05f; x += 0.01f)
      cookedLine.push_back(OnScreen(*cooked, x, 0.1f));
    auto screenOf = [](const char* name) {
      GameObject* go = GameManager::instance->burnerGroup->transform().Find(name)->gameObject();
      Vector3 s = engine::Camera::main()->WorldToScreenPoint(go->transform().position());
      return Vector2(s.x, s.y);
    };
    nozzle = screenOf("Torch/NozzleTip");
    canister = screenOf("Torch/CanisterEnd");
    return path;
  };
  o.maxFrames = 61;
  ASSERT_EQ(engine::RunWindowed(game.world, o), 0);
  engine::Image img;
  ASSERT_TRUE(engine::ReadPng(path, img)) << path;

  Color rawColor = Pixel(img, rawPoint);
  Color burntColor = Pixel(img, burntPoint);
  Color seared = Pixel(img, cookedLine.front()), mark = seared;
  for (Vector2 p : cookedLine) {
    Color c = Pixel(img, p);
    if (Luminance(c) > Luminance(seared)) seared = c;
    if (Luminance(c) < Luminance(mark)) mark = c;
  }
  SCOPED_TRACE(::testing::Message()
               << "raw " << rawColor.r << "," << rawColor.g << "," << rawColor.b << " seared "
               << seared.r << "," << seared.g << "," << seared.b << " mark " << mark.r << ","
               << mark.g << "," << mark.b << " burnt " << burntColor.r << "," << burntColor.g << ","
               << burntColor.b);
  // Raw is a bright red-pink.
  EXPECT_GT(rawColor.r, 0.6f);
  EXPECT_GT(rawColor.r - rawColor.g, 0.3f);
  // Cooked is brown: clearly darker than raw, its red no longer far above its green.
  EXPECT_LT(Luminance(seared), Luminance(rawColor) * 0.8f);
  EXPECT_LT(seared.r - seared.g, (rawColor.r - rawColor.g) * 0.75f);
  EXPECT_GT(seared.g, seared.b);
  // Grill marks cross the cooked part.
  EXPECT_LT(Luminance(mark), Luminance(seared) * 0.6f);
  // Burnt is near black.
  EXPECT_LT(std::max({burntColor.r, burntColor.g, burntColor.b}), 0.2f);
  // The whole burner shows, above the banner at the bottom of the screen.
  for (Vector2 p : {nozzle, canister}) {
    EXPECT_GT(p.x, 20);
    EXPECT_LT(p.x, 520);
    EXPECT_GT(p.y, 70);
    EXPECT_LT(p.y, 940);
  }
}
