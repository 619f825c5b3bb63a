// Ray casts into a kitchen-sized scene: 50 primitive colliders and a
// 3,000-triangle mesh (the food being painted), and a step of 50 bodies.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"

using namespace engine;

namespace {

// A bumpy grid of cells x cells quads (2 triangles each), uv over the whole grid.
MeshPtr MakeBumpyGrid(int cells) {
  auto mesh = std::make_shared<Mesh>();
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // Dividing by cells rather than by the vertex count lets the last row and column reach
      // exactly 1, so the grid spans -1 to 1 in x and z; cells must not be 0.
      float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
      float h = 0.1f * std::sin(u * 12) * std::cos(v * 9);
      mesh->vertices.push_back({u * 2 - 1, h, v * 2 - 1});
      mesh->uv.push_back({u, v});
    }
  mesh->submeshes.resize(1);
  // Vertices lie row by row with cells + 1 in each, so for 39 cells at(0, 1) is 40.
  auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i)
      for (uint32_t k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        mesh->submeshes[0].push_back(k);
  return mesh;
}

struct Scene {
  World world;
  std::vector<Ray> rays;
  explicit Scene(bool dynamic = false) {
    GameObject* food = GameObject::Create("Food");
    food->transform().SetEulerAngles({10, 25, 0});
    food->transform().SetLocalScale({2, 1, 2});
    food->AddComponent<MeshCollider>()->SetSharedMesh(MakeBumpyGrid(39));  // 3,042 triangles
    // The fixed seed gives each benchmark the same props and rays: the bodies and floor of a
    // dynamic scene draw no random numbers, so the sequence does not shift.
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
      GameObject* go = GameObject::Create("Prop");
      go->transform().SetPosition(
          {Random::Range(-4.0f, 4.0f), Random::Range(0.3f, 3.0f), Random::Range(-4.0f, 4.0f)});
      go->transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
      if (i % 2)
        go->AddComponent<BoxCollider>()->SetSize(Vector3(Random::Range(0.1f, 0.5f)));
      else
        go->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.05f, 0.25f));
      if (dynamic) go->AddComponent<Rigidbody>();
    }
    // Only the dynamic scene gets a floor, its top at -1 + 0.5 = -0.5, below the lowest prop
    // centre at 0.3.
    if (dynamic) {
      GameObject* floor = GameObject::Create("Floor");
      floor->transform().SetPosition({0, -1, 0});
      floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    }
    // Rays from above at the food, as the burner's brush points cast them.
    for (int i = 0; i < 256; ++i) {
      Vector3 target(Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f));
      Vector3 origin(Random::Range(-1.0f, 1.0f), 6, Random::Range(-7.0f, -5.0f));
      rays.push_back(Ray{origin, Vec3::Normalized(target - origin)});
    }
    Physics::SyncTransforms();
  }
};

void BM_RaycastNearest(benchmark::State& state) {
  Scene scene;
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // The mask wraps the index, so cast 256 uses ray 0 again; this needs a ray count that is a
    // power of two. The result adds 0 or 1 to hits.
    hits += Physics::Raycast(scene.rays[i++ & 255], hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastNearest);

void BM_RaycastAll(benchmark::State& state) {
  Scene scene;
  size_t i = 0;
  for (auto _ : state) {
    // The list is made and freed inside the loop, so its memory cost is part of the figure.
    auto all = Physics::RaycastAll(scene.rays[i++ & 255]);
    benchmark::DoNotOptimize(all.data());
  }
}
BENCHMARK(BM_RaycastAll);

void BM_RaycastWithSync(benchmark::State& state) {
  Scene scene;
  // Nothing moves between the casts, so set against BM_RaycastNearest this shows what the
  // automatic sync costs when it has nothing to do.
  Physics::SetAutoSyncTransforms(true);
  size_t i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::Raycast(scene.rays[i++ & 255], hit));
  }
}
BENCHMARK(BM_RaycastWithSync);

void BM_StepFiftyBodies(benchmark::State& state) {
  Scene scene(true);
  PhysicsWorld& physics = Physics::Current();
  // Nothing puts the bodies back, so each step starts where the last one left them and the figure
  // averages over the whole run.
  for (auto _ : state) physics.StepOnce();
}
BENCHMARK(BM_StepFiftyBodies);

}  // namespace

BENCHMARK_MAIN();
