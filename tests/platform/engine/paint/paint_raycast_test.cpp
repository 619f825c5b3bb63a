/*
 * Follows a stroke from a physics ray to the painted texel. The ray hits a mesh collider, the hit
 * carries a texture coordinate, and the canvas on the same object stamps its layers there. A
 * second ray that lands on another object must leave the canvas untouched.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace engine;

TEST(PaintCanvas, PaintsWhereARayHitsTheMeshColliderAndOnlyThere) {
  World world;
  world.BeginBuild();
  GameObject* food = GameObject::Create("Steak");
  food->transform().SetPosition({0, 1, 0});
  food->AddComponent<MeshFilter>()->mesh =
      std::make_shared<Mesh>(Meshes::RoundedBox({2, 0.5f, 1.4f}, 0.1f, 2));
  food->AddComponent<MeshRenderer>()->materials = {
      std::make_shared<Material>("Mat_Raw", ShaderKind::PaintedFood),
      std::make_shared<Material>("Mat_Well", ShaderKind::UnlitTransparent),
      std::make_shared<Material>("Mat_Burnt", ShaderKind::UnlitTransparent)};
  food->AddComponent<MeshCollider>();
  auto* canvas = food->AddComponent<PaintCanvas>();
  GameObject* plate = GameObject::Create("Plate");
  plate->AddComponent<BoxCollider>()->SetSize({5, 0.1f, 5});
  world.EndBuild();
  world.StepFixed();

  RaycastHit hit;
  // The ray meets the food's top at y = 1 + 0.25 before it can reach the plate below.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.3f, 5, 0.2f), Vector3(0, -1, 0), hit));
  ASSERT_EQ(hit.gameObject(), food);
  Brush brush(0.05f);
  brush.hardness = 1;
  ASSERT_TRUE(canvas->Paint(brush, hit));
  const Image& well = canvas->GetPaintTexture("Mat_Well")->image;
  // Truncation picks the texel that contains the hit, and v maps to rows without a flip.
  int x = static_cast<int>(hit.textureCoord.x * well.width);
  int y = static_cast<int>(hit.textureCoord.y * well.height);
  EXPECT_EQ(well.At(x, y)[3], 255);
  // Only the top face's island got paint: its atlas cell is [2/3, 1] x [0, 1/2].
  EXPECT_GE(x, 171);
  // The cell starts at 2/3 × 256 = 170.7, so column 171 is its first whole one, and v below 1/2
  // means rows under 128.
  EXPECT_LT(y, 128);
  EXPECT_EQ(PaintOps::CountAlphaAtLeast(well, 0, 170, 0.01f), 0);
  // The full disc has a radius of 6.4 texels, about 129 in area, so 50 leaves ample room.
  EXPECT_GT(PaintOps::CountAlphaAtLeast(well, 170, 256, 0.2f), 50);

  // A hit on another object is not this canvas's to paint.
  RaycastHit miss;
  // At 2.2 the ray is outside the food, which ends at x = 1 and z = 0.7, but within the plate's
  // 2.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(2.2f, 5, 2.2f), Vector3(0, -1, 0), miss));
  ASSERT_EQ(miss.gameObject(), plate);
  uint64_t version = well.version;
  EXPECT_FALSE(canvas->Paint(brush, miss));
  EXPECT_EQ(well.version, version);
}
