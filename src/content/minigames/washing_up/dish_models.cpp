/*
 * Makes one dirty dish of a given kind, ready to be painted clean. AddDish looks up the size and
 * colours, builds a mesh that faces the camera, measures how much of the paint texture it covers,
 * and then adds the dirt material, collider, paint canvas and unpainted trim. The pieces rely on
 * one convention: the dish lies in the x-y plane with its front towards -z, and its width fills
 * the UV square. The measured shares are cached by kind for the life of the program.
 */
#include "content/minigames/washing_up/dish_models.h"

#include <algorithm>
#include <array>
#include <map>

#include "content/minigames/common/dirt_textures.h"
#include "content/models/model_kit.h"
#include "minigames/common/paint_measure.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/paint/uv_islands.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Shared by the dirt texture, the paint canvas and the coverage mask, so that a texel means the
// same in all three.
constexpr int kTextureSize = 128;

// LookOf fills this by position, so a change in the order of the fields must be made there too.
struct DishLook {
  float size;    // across the front, metres (the UV square)
  Color clean;   // the washed look
  Color accent;  // rim or handle
  float brush;   // BrushSize.size
};

DishLook LookOf(DishKind kind) {
  switch (kind) {
    case DishKind::Plate:
      return {1.5f, Color::Bytes(250, 248, 240), Color::Bytes(90, 140, 205), 0.15f};
    case DishKind::Saucer:
      return {1.0f, Color::Bytes(255, 236, 200), Color::Bytes(235, 120, 80), 0.2f};
    case DishKind::Bowl:
      return {1.3f, Color::Bytes(250, 226, 150), Color::Bytes(120, 170, 110), 0.17f};
    case DishKind::Pan:
      return {1.5f, Color::Bytes(120, 118, 122), Color::Bytes(70, 45, 30), 0.15f};
    case DishKind::Board:
      return {1.6f, Color::Bytes(225, 175, 115), Color::Bytes(160, 110, 65), 0.14f};
  }
  return {1.5f, Color::White(), Color::White(), 0.15f};
}

// Lathe profiles (radius, height) for a unit size: the top faces up.
std::vector<Vector2> ProfileOf(DishKind kind) {
  // Each profile starts at the centre of the top, runs out to a largest radius of 0.5 and returns
  // underneath to the centre, so multiplying by the size gives a dish exactly that wide.
  switch (kind) {
    case DishKind::Plate:
    case DishKind::Saucer:
      return {{0, 0.055f}, {0.37f, 0.08f}, {0.5f, 0.12f}, {0.47f, 0}, {0, 0}};
    case DishKind::Bowl:
      return {{0, 0.08f}, {0.3f, 0.1f}, {0.45f, 0.24f}, {0.5f, 0.3f}, {0.42f, 0}, {0, 0}};
    case DishKind::Pan:
      return {{0, 0.03f}, {0.43f, 0.03f}, {0.48f, 0.14f}, {0.5f, 0.14f}, {0.47f, 0}, {0, 0}};
    case DishKind::Board:
      break;
  }
  // The board has no profile; DishMesh extrudes an outline for it instead.
  return {};
}

// Turns a mesh built facing up (+y) to face the camera (-z): (x, y, z) -> (x, z, -y).
void FaceCamera(Mesh& mesh) {
  // This is a pure rotation, so the triangles keep their winding: a rim point at height 0.12 ends
  // at z = -0.12, nearer the camera.
  for (auto& v : mesh.vertices) v = Vector3(v.x, v.z, -v.y);
  for (auto& n : mesh.normals) n = Vector3(n.x, n.z, -n.y);
}

// Front projection: the front is the whole UV square, so the brush's footprint
// is the same everywhere on the dish.
void FrontUVs(Mesh& mesh, float size) {
  mesh.uv.resize(mesh.vertices.size());
  // With a size of 1.5, x = -0.75 maps to 0, the centre to 0.5 and x = 0.75 to 1. Depth is
  // ignored, so the back shares the front's texels. The clamp catches rounding at the rim.
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    mesh.uv[i] = Vector2(std::clamp(mesh.vertices[i].x / size + 0.5f, 0.0f, 1.0f),
                         std::clamp(mesh.vertices[i].y / size + 0.5f, 0.0f, 1.0f));
  mesh.MarkChanged();
}

Mesh DishMesh(DishKind kind, float size) {
  Mesh mesh;
  if (kind == DishKind::Board) {
    std::vector<Vector2> outline;
    const float w = size * 0.5f, h = size * 0.36f, r = 0.12f;
    // The arc centres go counterclockwise from the top right, matching the quarter turn that each
    // index c starts from below.
    const std::array<Vector2, 4> corners = {Vector2(w - r, h - r), Vector2(-w + r, h - r),
                                            Vector2(-w + r, -h + r), Vector2(w - r, -h + r)};
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k <= 4; ++k) {
        // Corner c sweeps from c * 90 degrees in four steps of 22.5, so c = 1 with k = 2 gives 135
        // degrees, the middle of the top left corner. The outline has 20 points.
        float a = (c * 90 + k * 22.5f) * engine::Mathf::Deg2Rad;
        outline.push_back(corners[c] + Vector2(std::cos(a), std::sin(a)) * r);
      }
    mesh = engine::Meshes::Extrusion(outline, 0.08f, Flat());
  } else {
    std::vector<Vector2> profile = ProfileOf(kind);
    // Scales radius and height together, so a larger dish is also deeper.
    for (auto& p : profile) p *= size;
    engine::LatheOptions lathe;
    lathe.segments = 22;
    lathe.mesh.flatShading = true;
    mesh = engine::Meshes::Lathe(profile, lathe);
    FaceCamera(mesh);
  }
  engine::MeshOps::FlatShade(mesh);
  // Comes last because it sizes the UV list from the vertices, which the steps before it may still
  // change.
  FrontUVs(mesh, size);
  return mesh;
}

// The share of the paint texture the dish's front covers, counted once per kind.
float CoverageOf(DishKind kind, const Mesh& mesh) {
  // The kind alone is enough as a key because LookOf gives each kind one fixed size and the seed
  // does not touch the mesh. If the shape came to vary within a kind, the key would have to
  // include that.
  static std::map<DishKind, float> known;
  auto it = known.find(kind);
  if (it != known.end()) return it->second;
  engine::UvIslandMask mask;
  mask.Build(mesh, kTextureSize, kTextureSize, 0);
  int covered = 0;
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) covered += mask.At(x, y) != 0 ? 1 : 0;
  // A round dish is a 22-sided shape inside the square, so its share is about 0.77.
  float share = static_cast<float>(covered) / (kTextureSize * kTextureSize);
  known[kind] = share;
  return share;
}

DirtLook DirtFor(DishKind kind, int seed) {
  DirtLook look;
  // A pan has burnt colours whatever its seed. For the others the remainder decides: seed 13 gives
  // tomato, 11 gives gravy and 12 keeps the default smear.
  if (kind == DishKind::Pan) {
    look.smear = Color::Bytes(60, 38, 22);
    look.grease = Color::Bytes(170, 130, 50);
  } else if (seed % 3 == 1) {
    look.smear = Color::Bytes(185, 60, 35);  // tomato
  } else if (seed % 3 == 2) {
    look.smear = Color::Bytes(120, 80, 40);  // gravy
  }
  return look;
}

}  // namespace

GameObject* AddDish(GameObject* parent, DishKind kind, Vector3 localPosition, float tilt,
                    int seed) {
  DishLook look = LookOf(kind);
  Mesh mesh = DishMesh(kind, look.size);
  // Read before the mesh is moved into the dish.
  float coverage = CoverageOf(kind, mesh);
  auto material = DirtFadeMaterial("Dish" + std::to_string(seed), look.clean,
                                   DirtTexture(seed, DirtFor(kind, seed), kTextureSize));
  GameObject* dish = AddPart(parent, "Dish" + std::to_string(seed), std::move(mesh), material,
                             localPosition, Vector3(0, 0, tilt));
  dish->SetTag("Dishes");
  dish->AddComponent<engine::MeshCollider>();
  dish->AddComponent<engine::PaintCanvas>()->textureSize = kTextureSize;
  dish->AddComponent<BrushSize>()->size = look.brush;
  dish->AddComponent<TextureCache>()->percentPaintCanFill = coverage;

  // Trim that is not painted: a rim line, a pan's handle, a board's hole.
  const float r = look.size * 0.5f;
  // The trim goes on child objects, so it is outside both the painted mesh and the measured share.
  switch (kind) {
    case DishKind::Plate:
    case DishKind::Saucer:
    case DishKind::Bowl:
      // The depths 0.3 and 0.12 repeat the highest points of the profiles in ProfileOf and must
      // change with them.
      AddPart(dish, "Rim", engine::Meshes::Torus(r * 0.97f, 0.025f, 28, 4, Flat()),
              Mat("DishRim", look.accent),
              Vector3(0, 0, kind == DishKind::Bowl ? -0.3f * look.size : -0.12f * look.size),
              Vector3(90, 0, 0));
      break;
    case DishKind::Pan:
      // The handle is 0.9 long and centred 0.42 beyond the rim, so its inner end reaches 0.03 into
      // the pan and no gap shows.
      AddPart(dish, "Handle",
              engine::Meshes::RoundedBox(Vector3(0.9f, 0.15f, 0.1f), 0.04f, 2, Flat()),
              Mat("PanHandle", look.accent), Vector3(r + 0.42f, 0, -0.05f));
      break;
    case DishKind::Board:
      // Not a real opening but a dark cylinder, slightly longer than the board is thick.
      AddPart(dish, "Hole", engine::Meshes::Cylinder(0.07f, 0.1f, 10, true, Flat()),
              Mat("BoardHole", Color::Bytes(60, 40, 30)), Vector3(r * 0.78f, 0, 0),
              Vector3(90, 0, 0));
      break;
  }
  return dish;
}

}  // namespace ember::content
