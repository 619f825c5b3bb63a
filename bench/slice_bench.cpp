// Cutting a food as the cutting board does it in a frame: the mesh split with
// its cut faces, and the two pieces made as objects with renderers, colliders
// and bodies (the mesh split alone is in paint_bench's BM_SliceFood2000).
#include <benchmark/benchmark.h>

#include "content/minigames/cutting_food/kitchen_foods.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/knife.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/slice/slice_object.h"

using namespace engine;

namespace {

// A 2,000-triangle food held still on the board; arg: 0 the pieces collide
// with their hulls, 1 with boxes (what the cutting board uses).
void BM_SliceObject2000(benchmark::State& state) {
  World world;
  GameObject* food = GameObject::Create("Food");
  food->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(Meshes::Sphere(0.5f, 40, 26));
  food->AddComponent<MeshRenderer>()->materials = {
      std::make_shared<Material>("Skin", ShaderKind::Lit, Color::White())};
  food->AddComponent<BoxCollider>();
  food->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto cap = std::make_shared<Material>("Flesh", ShaderKind::Lit, Color::White());
  const SliceCollider kind = state.range(0) ? SliceCollider::Box : SliceCollider::ConvexMesh;
  state.counters["triangles"] =
      static_cast<double>(food->GetComponent<MeshFilter>()->mesh->triangleCount());
  world.StepFixed();
  float x = 0;
  for (auto _ : state) {
    x = x > 0.3f ? -0.3f : x + 0.01f;
    SlicedObject pieces = SliceObject(food, {x, 0.05f, 0}, {1, 0.2f, 0.1f}, cap, false, kind);
    // The physics builds the pieces' shapes and bodies on its next use.
    Physics::Current().Flush();
    state.PauseTiming();
    DestroyImmediate(pieces.upper);
    DestroyImmediate(pieces.lower);
    Physics::Current().Flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SliceObject2000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One cut of a food of the cutting board as the knife makes it: the split, the
// two pieces with their bodies and bursts, the count; arg: which food.
void BM_CutAKitchenFood(benchmark::State& state) {
  World world;
  const auto& kind = ember::content::KitchenFoods()[static_cast<size_t>(state.range(0))];
  state.SetLabel(kind.name);
  GameObject* go = GameObject::Create(kind.name);
  ember::content::AddKitchenFoodLook(go, kind);
  go->AddComponent<BoxCollider>();
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* food = go->AddComponent<ember::MiniGame::CutFood::Food>();
  food->material = ember::content::KitchenFoodFlesh(kind);
  food->lifeTime = 0;  // the lower piece's wait ends at the next frame, so waits never pile up
  auto* stage = GameObject::Create("Stage")->AddComponent<ember::MiniGame::CutFood::GameStage>();
  stage->Initialize(nullptr, 1 << 30);
  GameObject* knifeObject = GameObject::Create("Knife");
  GameObject* point = GameObject::Create("SlicePoint", knifeObject);
  point->transform().SetRotation(Euler(Vector3(0, 0, -90)));
  auto* knife = knifeObject->AddComponent<ember::MiniGame::CutFood::Knife>();
  knife->slicePoint = point;
  knife->activeStage = stage;
  state.counters["triangles"] =
      static_cast<double>(ember::content::KitchenFoodMesh(kind)->triangleCount());
  world.StepFixed();
  float x = -0.1f;
  for (auto _ : state) {
    x = x > 0.1f ? -0.1f : x + 0.01f;
    point->transform().SetPosition(Vector3(x, 0, 0));
    benchmark::DoNotOptimize(food->Cut(*knife));
    Physics::Current().Flush();
    state.PauseTiming();
    for (auto* piece : world.FindObjectsOfType<ember::MiniGame::CutFood::Food>())
      if (piece != food) DestroyImmediate(piece->gameObject());
    go->SetActive(true);
    world.StepFixed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CutAKitchenFood)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
