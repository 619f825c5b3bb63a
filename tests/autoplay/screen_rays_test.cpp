// The bot's cached ray grid must see what casting every ray afresh sees,
// whatever changed in the scene since its last look.
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/screen_rays.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/render/camera.h"

using namespace engine;

namespace {

// What one ray of the grid met: `first` is null where it hit nothing. The defaulted comparison is
// exact, by collider address and by unrounded texture coordinates.
struct Seen {
  const Collider* first;
  Vector2 uv;
  bool operator==(const Seen&) const = default;
};

// Keeps the probes in their order, so comparing two results compares them ray by ray.
std::vector<Seen> Flatten(const std::vector<autoplay::ScreenRayGrid::Probe>& probes) {
  std::vector<Seen> out;
  for (const auto& p : probes) out.push_back({p.first.get(), p.textureCoord});
  return out;
}

struct ScreenRaysTest : ::testing::Test {
  World world;
  Camera* camera = nullptr;
  GameObject* box = nullptr;
  void SetUp() override {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    world.StepFixed();
  }
  // A new grid has no earlier look to reuse, so it has to cast. The rectangle and the step of 12
  // must match those in the test, or the two results would not line up.
  std::vector<Seen> Fresh() {
    autoplay::ScreenRayGrid fresh;
    return Flatten(fresh.Look(*camera, {0, 0}, {540, 960}, 12));
  }
};

TEST_F(ScreenRaysTest, LooksAgainOnlyWhenTheSceneChangedAndThenSeesWhatAFreshCastSees) {
  autoplay::ScreenRayGrid grid;
  auto first = Flatten(grid.Look(*camera, {0, 0}, {540, 960}, 12));
  // At least one ray must hit the box; otherwise the comparisons below could pass on nothing but
  // misses.
  ASSERT_NE(std::count_if(first.begin(), first.end(), [](const Seen& s) { return s.first; }), 0);
  world.StepFixed();
  EXPECT_EQ(Flatten(grid.Look(*camera, {0, 0}, {540, 960}, 12)), first);
  EXPECT_EQ(grid.casts(), 1) << "nothing moved: the rays are not cast again";

  // The changes add up on the same box and camera, so their order matters: each switch-off is
  // undone by the next entry, and the collider is destroyed last because the resize still needs
  // it.
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"box moved",
       [&] {
         box->transform().SetPosition({1.5f, 0.5f, 0});
       }},
      {"camera turned",
       [&] {
         camera->transform().SetEulerAngles({0, 5, 0});
       }},
      {"layer ignored by rays", [&] { box->SetLayer(2); }},
      {"layer back", [&] { box->SetLayer(0); }},
      {"collider resized",
       [&] {
         box->GetComponent<BoxCollider>()->SetSize({4, 1, 1});
       }},
      {"object switched off", [&] { box->SetActive(false); }},
      {"object switched on", [&] { box->SetActive(true); }},
      {"collider destroyed", [&] { Destroy(box->GetComponent<BoxCollider>()); }},
  };
  int casts = grid.casts();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    world.StepFixed();
    EXPECT_EQ(Flatten(grid.Look(*camera, {0, 0}, {540, 960}, 12)), Fresh());
    // Exactly one new cast per change: the count goes from 1 to 9 over the eight entries. Fresh()
    // casts on its own grid and does not add to it.
    EXPECT_EQ(grid.casts(), ++casts);
  }
}

}  // namespace
