// Hot paths of painting and slicing: one brush stamp, the per-frame strip count
// of the cooked measurement, and cutting a food in two.
#include <benchmark/benchmark.h>

#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/slice/mesh_slicer.h"

using namespace engine;

namespace {

// One stamp into a 256² layer masked by a food's UV islands; arg: brush scale in %.
void BM_StampInto256Layer(benchmark::State& state) {
  Mesh food = Meshes::Sphere(0.5f, 40, 26);
  UvIslandMask mask;
  mask.Build(food, 256, 256);
  Image layer(256, 256);
  Brush brush(state.range(0) / 100.0f);
  float t = 0;
  for (auto _ : state) {
    t += 0.013f;
    Vector2 uv(0.5f + 0.3f * std::sin(t), 0.5f + 0.3f * std::cos(t * 0.7f));
    benchmark::DoNotOptimize(PaintOps::Stamp(layer, brush, uv, &mask, mask.IslandAt(uv)));
  }
}
BENCHMARK(BM_StampInto256Layer)->Arg(5)->Arg(15);

// Counting one strip of fifteen (the burner's per-frame share); arg: layer size.
void BM_CountOneFifteenth(benchmark::State& state) {
  int size = static_cast<int>(state.range(0));
  Image layer(size, size);
  Brush brush(0.5f);
  PaintOps::Stamp(layer, brush, {0.5f, 0.5f});
  int strip = 0;
  for (auto _ : state) {
    auto [x0, x1] = PaintOps::StripColumns(size, 15, strip);
    benchmark::DoNotOptimize(PaintOps::CountAlphaAtLeast(layer, x0, x1, 0.2f));
    strip = (strip + 1) % 15;
  }
}
BENCHMARK(BM_CountOneFifteenth)->Arg(256)->Arg(512);

// Making a canvas's island mask for a 2,000-triangle food (once per canvas).
void BM_BuildIslandMask(benchmark::State& state) {
  Mesh food = Meshes::Sphere(0.5f, 40, 26);
  int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    UvIslandMask mask;
    mask.Build(food, size, size);
    benchmark::DoNotOptimize(mask.islandCount());
  }
}
BENCHMARK(BM_BuildIslandMask)->Arg(128)->Arg(256);

// Slicing a 2,000-triangle food (smooth or flat-shaded) with its cut faces.
void BM_SliceFood2000(benchmark::State& state) {
  MeshOptions options;
  options.flatShading = state.range(0) != 0;
  Mesh food = Meshes::Sphere(0.5f, 40, 26, options);
  state.counters["triangles"] = static_cast<double>(food.triangleCount());
  float x = 0;
  for (auto _ : state) {
    x = x > 0.3f ? -0.3f : x + 0.01f;
    SliceResult r = SliceMesh(food, {x, 0.05f, 0}, {1, 0.2f, 0.1f});
    benchmark::DoNotOptimize(r.hit);
  }
}
BENCHMARK(BM_SliceFood2000)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
