/*
 * Holds a fixed table of foods and turns its rows into meshes, materials and scene components. A
 * row carries a recipe, not a mesh: the recipe runs when KitchenFoodMesh first needs that food,
 * calls Lying to shape a profile, and the result is kept by name for later calls. The food's name
 * ties everything together, as the key for lookup, for the mesh cache and for the two material
 * names.
 */
#include "content/minigames/cutting_food/kitchen_foods.h"

#include <algorithm>
#include <map>

#include "content/models/model_kit.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::content {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Turns a profile of (radius, length) points about the food's long axis, x,
// and centres it. Points past `stemFrom` of the length take the stem colour.
Mesh Lying(std::vector<Vector2> profile, int segments, Vector3 squash = Vector3(1),
           float stemFrom = 2, Color stem = Color::White()) {
  engine::LatheOptions o;
  o.segments = segments;
  o.mesh.flatShading = true;
  Mesh upright = engine::Meshes::Lathe(profile, o);
  // The squash stands on the right, so it applies before the turn, while the food is still
  // upright: its y scales the length, its x the later height and its z the width. The -90 degree
  // turn about z then carries +y to +x, so the end of a profile points towards +x.
  engine::MeshOps::Part part{&upright, glm::mat4_cast(engine::Euler(Vector3(0, 0, -90))) *
                                           glm::scale(engine::Matrix4x4(1.0f), squash)};
  // Merging a single part serves to bake the matrix into the vertices. The part only points at the
  // upright mesh, which must stay alive until the merge returns.
  Mesh m = engine::MeshOps::Merge(std::span<const engine::MeshOps::Part>(&part, 1));
  Vector3 centre = m.bounds().center;
  for (auto& v : m.vertices) v -= centre;
  // The colour list must match the vertex count before the stem loop writes into it by index.
  m.colors.assign(m.vertices.size(), Color::White());
  // The default of 2 fails this test, so a food that names no stem stays white throughout.
  if (stemFrom < 1) {
    float from = m.bounds().min().x + (m.bounds().max().x - m.bounds().min().x) * stemFrom;
    for (size_t i = 0; i < m.vertices.size(); ++i)
      if (m.vertices[i].x >= from) m.colors[i] = stem;
  }
  // Comes last because the positions and the colours above are both written straight into the
  // mesh's arrays.
  m.MarkChanged();
  return m;
}

// Read when a recipe runs, not when the table is built. The recipes capture nothing and can use it
// because it has static storage.
const Color kLeaf = Color::Bytes(92, 170, 70);

}  // namespace

// The table is built on the first call and never changed afterwards, so references and pointers to
// its rows stay valid while the program runs. A profile begins and ends at radius 0, which closes
// both ends of the food.
const std::vector<KitchenFood>& KitchenFoods() {
  static const std::vector<KitchenFood> foods = {
      {"Carrot", Color::Bytes(242, 128, 36), Color::Bytes(255, 172, 80), 4.5f,
       [] {
         return Lying({{0, 0},
                       {0.05f, 0.12f},
                       {0.12f, 0.6f},
                       {0.18f, 1.1f},
                       {0.22f, 1.5f},
                       {0.2f, 1.62f},
                       {0.09f, 1.7f},
                       {0, 1.72f}},
                      10, Vector3(1), 0.93f, kLeaf);
       }},
      {"Cucumber", Color::Bytes(60, 132, 60), Color::Bytes(200, 232, 150), 5,
       [] {
         return Lying({{0, 0},
                       {0.13f, 0.05f},
                       {0.21f, 0.22f},
                       {0.24f, 0.8f},
                       {0.23f, 1.4f},
                       {0.19f, 1.72f},
                       {0.1f, 1.86f},
                       {0, 1.9f}},
                      10);
       }},
      {"Eggplant", Color::Bytes(104, 48, 120), Color::Bytes(244, 232, 196), 5,
       [] {
         return Lying({{0, 0},
                       {0.22f, 0.07f},
                       {0.32f, 0.35f},
                       {0.31f, 0.8f},
                       {0.22f, 1.15f},
                       {0.15f, 1.38f},
                       {0.11f, 1.5f},
                       {0.05f, 1.66f},
                       {0, 1.68f}},
                      10, Vector3(1), 0.86f, kLeaf);
       }},
      {"Zucchini", Color::Bytes(118, 170, 70), Color::Bytes(246, 240, 196), 5,
       [] {
         return Lying({{0, 0},
                       {0.12f, 0.04f},
                       {0.2f, 0.2f},
                       {0.21f, 0.9f},
                       {0.18f, 1.45f},
                       {0.1f, 1.62f},
                       {0.06f, 1.72f},
                       {0, 1.74f}},
                      9, Vector3(1), 0.94f, Color::Bytes(150, 120, 70));
       }},
      {"Tomato", Color::Bytes(226, 56, 44), Color::Bytes(248, 120, 100), 5,
       [] {
         // The last point steps back from 0.71 to 0.7, which leaves a shallow dimple at the stem.
         // At a radius of 0.42 the tomato is about 0.84 across but only 0.71 long, so x is its
         // short axis.
         return Lying({{0, 0},
                       {0.2f, 0.03f},
                       {0.36f, 0.16f},
                       {0.42f, 0.36f},
                       {0.38f, 0.56f},
                       {0.24f, 0.68f},
                       {0.08f, 0.71f},
                       {0, 0.7f}},
                      12, Vector3(1, 1, 1), 0.97f, kLeaf);
       }},
      {"Onion", Color::Bytes(214, 150, 80), Color::Bytes(250, 244, 228), 5,
       [] {
         return Lying({{0, 0},
                       {0.1f, 0.02f},
                       {0.3f, 0.12f},
                       {0.4f, 0.32f},
                       {0.37f, 0.52f},
                       {0.22f, 0.7f},
                       {0.07f, 0.84f},
                       {0, 0.92f}},
                      11);
       }},
      {"Potato", Color::Bytes(196, 150, 96), Color::Bytes(250, 234, 170), 5,
       [] {
         // The squash shortens the potato from 1.1 to 0.825 and leaves its girth as the profile
         // gives it.
         return Lying({{0, 0},
                       {0.2f, 0.05f},
                       {0.33f, 0.25f},
                       {0.36f, 0.55f},
                       {0.32f, 0.85f},
                       {0.18f, 1.05f},
                       {0, 1.1f}},
                      9, Vector3(1, 0.75f, 1));
       }},
      {"Lemon", Color::Bytes(250, 214, 56), Color::Bytes(255, 240, 150), 5,
       [] {
         // The radii mirror about the middle length, 0.45, so both ends of the lemon look alike.
         return Lying({{0, 0},
                       {0.07f, 0.05f},
                       {0.25f, 0.2f},
                       {0.32f, 0.45f},
                       {0.25f, 0.7f},
                       {0.07f, 0.85f},
                       {0, 0.9f}},
                      11);
       }},
  };
  return foods;
}

// Compares whole names, case included, and returns null when none matches. The pointer leads into
// the static table, so the caller must not free it.
const KitchenFood* FindKitchenFood(std::string_view name) {
  for (const KitchenFood& f : KitchenFoods())
    if (f.name == name) return &f;
  return nullptr;
}

engine::MeshPtr KitchenFoodMesh(const KitchenFood& food) {
  static std::map<std::string, engine::MeshPtr, std::less<>> built;
  auto it = built.find(food.name);
  // The recipe runs only on a miss, and it must not be empty, since calling an empty std::function
  // throws. Foods with equal names would share the first mesh built. Each caller gets the same
  // mesh object, so changing it in place changes every food that uses it.
  if (it == built.end()) it = built.emplace(food.name, std::make_shared<Mesh>(food.mesh())).first;
  return it->second;
}

engine::MaterialPtr KitchenFoodSkin(const KitchenFood& food) {
  return Mat(food.name + "_Skin", food.skin);
}

engine::MaterialPtr KitchenFoodFlesh(const KitchenFood& food) {
  return Mat(food.name + "_Flesh", food.flesh);
}

// Only the skin is set here. Code that opens a cut face has to bring in the material from
// KitchenFoodFlesh itself.
void AddKitchenFoodLook(engine::GameObject* go, const KitchenFood& food) {
  go->AddComponent<engine::MeshFilter>()->mesh = KitchenFoodMesh(food);
  go->AddComponent<engine::MeshRenderer>()->materials = {KitchenFoodSkin(food)};
}

}  // namespace ember::content
