/*
 * Slices a whole game object with a world-space plane and checks the two objects that take its
 * place. Each piece must carry over the parent, tag, materials, collider and body settings, and
 * its mesh must lie on its own side of the plane. The original is deactivated, not destroyed, so
 * its transform can still be used for comparison; a miss leaves it active.
 */
#include "platform/engine/slice/slice_object.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace engine;

namespace {

GameObject* MakeFood(GameObject* parent) {
  World::Current().BeginBuild();
  GameObject* food = GameObject::Create("Carrot", parent);
  food->SetTag("Food");
  food->transform().SetLocalPosition({1, 2, 3});
  food->transform().SetLocalRotation(Euler(0, 30, 0));
  // Uneven scale on top of a rotation makes the plane's normal change direction differently from a
  // point. Treating both alike would tilt the cut and fail the side check on the vertices.
  food->transform().SetLocalScale({2, 1, 1});
  food->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(Meshes::Box({1, 1, 1}));
  food->AddComponent<MeshRenderer>()->materials = {
      std::make_shared<Material>("Skin", ShaderKind::Lit)};
  food->AddComponent<MeshCollider>()->SetConvex(true);
  auto* body = food->AddComponent<Rigidbody>();
  body->SetMass(2);
  body->SetDrag(0.5f);
  body->SetIsKinematic(true);
  World::Current().EndBuild();
  return food;
}

}  // namespace

TEST(SliceObject, PiecesReplaceTheObjectWhereTheirPartsWere) {
  World world;
  GameObject* board = GameObject::Create("Board");
  GameObject* food = MakeFood(board);
  auto cap = std::make_shared<Material>("Cut", ShaderKind::Lit);
  // A world plane through the food's middle, tilted a little.
  SlicedObject cut = SliceObject(food, {1, 2.1f, 3}, {0.2f, 1, 0}, cap);
  ASSERT_TRUE(cut.hit());
  EXPECT_FALSE(food->activeSelf());
  Vector3 n = glm::normalize(Vector3(0.2f, 1, 0));
  // The sign turns one distance test into two: the upper piece must lie on the positive side of
  // the plane, the lower on the negative.
  for (auto [piece, sign] : {std::pair{cut.upper, 1.0f}, std::pair{cut.lower, -1.0f}}) {
    SCOPED_TRACE(piece->name());
    EXPECT_EQ(piece->parent(), board);
    EXPECT_EQ(piece->tag(), "Food");
    auto* renderer = piece->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->materials.size(), 2u);
    EXPECT_EQ(renderer->materials[0]->name, "Skin");
    // The cut material is the very object passed in, placed second to match the cap's submesh
    // after the single skin submesh.
    EXPECT_EQ(renderer->materials[1], cap);
    auto* collider = piece->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->convex());
    EXPECT_EQ(collider->sharedMesh(), piece->GetComponent<MeshFilter>()->mesh);
    auto* body = piece->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    // Each piece keeps the full mass of 2; it is not shared out by volume.
    EXPECT_FLOAT_EQ(body->mass(), 2);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_TRUE(body->isKinematic());
    // Every vertex, in the world, lies on the piece's own side of the plane.
    const Mesh& mesh = *piece->GetComponent<MeshFilter>()->mesh;
    for (auto& v : mesh.vertices) {
      Vector3 w = piece->transform().TransformPoint(v);
      ASSERT_GE(sign * glm::dot(w - Vector3(1, 2.1f, 3), n), -1e-4f);
    }
  }
  // The pieces together cover the original box: its corners are still corners
  // of a piece.
  Vector3 corner = food->transform().TransformPoint({0.5f, -0.5f, 0.5f});
  bool found = false;
  for (auto& v : cut.lower->GetComponent<MeshFilter>()->mesh->vertices)
    found |= glm::length(cut.lower->transform().TransformPoint(v) - corner) < 1e-4f;
  EXPECT_TRUE(found);
}

TEST(SliceObject, PlaneThatMissesLeavesTheObjectAlone) {
  World world;
  GameObject* food = MakeFood(nullptr);
  // The food is centred at height 2 and reaches up to 2.5, far below this plane at 10.
  SlicedObject cut = SliceObject(food, {0, 10, 0}, {0, 1, 0}, nullptr);
  EXPECT_FALSE(cut.hit());
  EXPECT_EQ(cut.upper, nullptr);
  EXPECT_TRUE(food->activeSelf());
  // A null object is accepted and gives an empty result.
  EXPECT_EQ(SliceObject(nullptr, {}, {0, 1, 0}, nullptr).upper, nullptr);
}
