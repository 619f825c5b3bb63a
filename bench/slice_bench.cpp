// Cutting a food as the cutting board does it in a frame: the mesh split with
// its cut faces, and the two pieces made as objects with renderers, colliders
// and bodies (the mesh split alone is in paint_bench's BM_SliceFood2000).
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
