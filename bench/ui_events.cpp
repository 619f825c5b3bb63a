// What the UI costs a frame: laying out, listing the draw order and ray casting
// a screen of nested panels with buttons (a store page is about this size).
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"

using namespace engine;

namespace {

// `panels` nested panels deep, each level with `perLevel` buttons (image + label).
void BuildScreen(int depth, int perLevel) {
  GameObject* parent = ui::Layout::CreateCanvas("Canvas", {1080, 1920});
  for (int d = 0; d < depth; ++d) {
    GameObject* panel = ui::Layout::CreateUIObject(Str("Panel", d), parent);
    ui::Layout::Stretch(panel->GetComponent<ui::RectTransform>(), {10, 10}, {10, 10});
    for (int i = 0; i < perLevel; ++i) {
      GameObject* b = ui::Layout::CreateUIObject(Str("Button", d, "_", i), panel);
      ui::Layout::Place(b->GetComponent<ui::RectTransform>(), {0.5f, 0.5f},
                        {(i % 5) * 120.0f - 240, (i / 5) * 120.0f - 240}, {100, 100});
      b->AddComponent<ui::Image>();
      b->AddComponent<ui::Button>();
      ui::Layout::CreateUIObject("Text", b)->AddComponent<ui::Text>();
    }
    parent = panel;
  }
  // The 3D scene around it: objects that are not UI at all.
  for (int i = 0; i < 1000; ++i) GameObject::Create(Str("Prop", i))->AddComponent<Component>();
}

void BM_LayoutAll(benchmark::State& state) {
  World world;
  BuildScreen(static_cast<int>(state.range(0)), 20);
  auto& canvases = world.GetSystem<ui::CanvasSystem>();
  for (auto _ : state) canvases.LayoutAll(world);
}
BENCHMARK(BM_LayoutAll)->Arg(2)->Arg(6);

// The same after something moved elsewhere in the scene, as happens every
// frame: the whole walk runs, each unchanged element taking its last layout.
void BM_LayoutAllAfterAMove(benchmark::State& state) {
  World world;
  BuildScreen(static_cast<int>(state.range(0)), 20);
  GameObject* mover = GameObject::Create("Mover");
  auto& canvases = world.GetSystem<ui::CanvasSystem>();
  float x = 0;
  for (auto _ : state) {
    mover->transform().SetLocalPosition({x += 1, 0, 0});
    canvases.LayoutAll(world);
  }
}
BENCHMARK(BM_LayoutAllAfterAMove)->Arg(2)->Arg(6);

void BM_DrawList(benchmark::State& state) {
  World world;
  BuildScreen(static_cast<int>(state.range(0)), 20);
  auto& canvases = world.GetSystem<ui::CanvasSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(canvases.DrawList(world));
}
BENCHMARK(BM_DrawList)->Arg(2)->Arg(6);

void BM_RaycastAll(benchmark::State& state) {
  World world;
  BuildScreen(static_cast<int>(state.range(0)), 20);
  auto* es = ui::EventSystem::current();
  for (auto _ : state) benchmark::DoNotOptimize(es->RaycastAll({270, 480}));
}
BENCHMARK(BM_RaycastAll)->Arg(2)->Arg(6);

}  // namespace

BENCHMARK_MAIN();
