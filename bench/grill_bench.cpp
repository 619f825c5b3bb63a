// Grill stage hot paths: the painter's per-frame step over the food and a
// frame with 300 seasoning granules in flight. Whole levels played by the bot
// are in level_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "config/data_config.h"
#include "content/grill/grill_content.h"
#include "content/models/model_kit.h"
#include "content/start/start_scene_content.h"
#include "grill/mouse_painter.h"
#include "grill/seasoning_portion.h"
#include "grill/stage_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

namespace {

// The random suffix gives each StageWorld its own directory, so preferences stored by one
// benchmark or run do not carry over into another.
fs::path FreshDir(const char* name) {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

// A world holding one scenery under the stage camera, tuning values local.
struct StageWorld {
  engine::World world;
  // Points at a component of the instantiated scenery, which belongs to the world, so it must not
  // be used after the world is gone.
  ember::StageManager* stage = nullptr;

  explicit StageWorld(const char* scenery) {
    engine::Debug::SetConsoleEnabled(false);
    // The directory is set before the first preference is written, so the value lands in the fresh
    // store.
    world.SetDataDir(FreshDir("ember-grill-bench-"));
    engine::PlayerPrefs::SetInt("DataConfigMode", 1);
    ember::content::RegisterGrillContent();
    GameObject* cam = GameObject::Create("Main Camera");
    // The painter benchmark gets this camera through Camera::main(), which goes by the tag.
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(ember::content::kStageCameraPosition);
    cam->transform().SetEulerAngles(ember::content::kStageCameraEuler);
    cam->AddComponent<engine::Camera>();
    GameObject* root = engine::Instantiate(engine::Resources::LoadTemplate(scenery));
    stage = root->GetComponent<ember::StageManager>();
    world.StepFixed();
  }
  // Runs before the world member is destroyed, so the console is already on again during the
  // teardown.
  ~StageWorld() { engine::Debug::SetConsoleEnabled(true); }
};

// One painter step with the flame sweeping a circle over the steaks.
void BM_PainterStep(benchmark::State& state) {
  StageWorld w("Levels/Steak");
  w.stage->GoToBurnerProcess();
  GameObject* painterObject = GameObject::Create("MousePainter");
  // The children and the griddle are in place before the first frame in which the painter takes
  // part.
  GameObject::Create("Brush", painterObject);
  GameObject::Create("LightB", painterObject);
  GameObject::Create("LightC", painterObject);
  auto* painter = painterObject->AddComponent<ember::MousePainter>();
  painter->Griddle = w.stage->GriddleGroup->Find("Griddle");
  engine::ScriptedInput finger;
  w.world.SetInputDriver(&finger);
  finger.Press({270, 560});
  w.world.StepFixed();  // painter start
  ember::MousePainter::StartGame();
  ember::MousePainter::Burning = true;
  engine::Camera* cam = engine::Camera::main();
  // Projected once, outside the timed loop, because the camera stays put; the loop then works in
  // screen coordinates.
  Vector3 centre = cam->WorldToScreenPoint(ember::content::kGriddleCentre);
  float angle = 0;
  for (auto _ : state) {
    // At 0.05 radians a step, one round takes about 126 steps. It spans 150 units to each side and
    // 60 up and down.
    angle += 0.05f;
    // Set again before each step, so every one is measured with the flame on, whatever the
    // previous Update did to the flag.
    ember::MousePainter::Burning = true;
    ember::MousePainter::PaintPosition =
        centre + Vector3(150 * std::cos(angle), 60 * std::sin(angle), 0);
    // Called directly instead of through StepFixed, so the time is the painter's alone and not a
    // whole frame's.
    painter->Update();
  }
  // The driver is a local declared after the world and so dies first; the world must let go of it
  // before that.
  w.world.SetInputDriver(nullptr);
}
BENCHMARK(BM_PainterStep);

// A whole frame of the Seasoning phase with 300 granules falling on the plate.
void BM_SeasoningFrame300Granules(benchmark::State& state) {
  StageWorld w("Levels/Steak");
  w.stage->GoToSeasoningProcess();
  const engine::Template* grain = engine::Resources::LoadTemplate("Seasonings/Granule_Salt");
  auto respawn = [&] {
    for (auto* nut : w.world.FindObjectsOfType<ember::Nut>()) engine::Destroy(nut->gameObject());
    // A frame runs between removing the old granules and creating the new ones, so the two batches
    // are kept apart.
    w.world.StepFixed();
    for (int i = 0; i < 300; ++i) {
      // Heights rise by 0.1 per granule, from 3.0 to 32.9 above the griddle centre, so they arrive
      // as a stream and many are still falling when the next batch is due.
      Vector3 at = ember::content::kGriddleCentre + Vector3(engine::Random::Range(-1.5f, 1.5f),
                                                            3.0f + 0.1f * i,
                                                            engine::Random::Range(-1.5f, 1.5f));
      GameObject* g = engine::Instantiate(grain, at, engine::Identity());
      // A kinematic body ignores forces, so this is what lets the granule fall.
      if (auto* body = g->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    }
  };
  respawn();
  int frames = 0;
  for (auto _ : state) {
    // A fresh batch every 150 frames keeps granules in the air. The first batch gets 149 timed
    // frames, because the counter rises before the test. The clock is paused since respawn
    // destroys, creates and steps a frame of its own.
    if (++frames % 150 == 0) {
      state.PauseTiming();
      respawn();
      state.ResumeTiming();
    }
    w.world.StepFixed();
  }
}
BENCHMARK(BM_SeasoningFrame300Granules);

}  // namespace

BENCHMARK_MAIN();
