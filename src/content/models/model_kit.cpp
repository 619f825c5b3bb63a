/*
 * Turns meshes and colours into finished game objects: plain parts, foods that can be cooked,
 * their plated copies and particle effects. A food goes through fixed stages: its texture
 * coordinates are laid out, grill-mark bands are cut from the result, and then the object gets its
 * materials, collider and paint canvas. The plated copy shares the grilled item's mesh and first
 * material, and its marks read the grilled item's canvas. Particle looks are plain values that
 * AddParticles writes into a new particle system.
 */
#include "content/models/model_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fx/particle_system.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/paint/paint_layer_view.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector2;
using engine::Vector3;

// Each call makes a new material, even for a repeated name, so recolouring one result leaves the
// others alone. Parts that should change together must be given the same pointer.
engine::MaterialPtr Mat(const std::string& name, Color color, engine::ShaderKind kind) {
  return std::make_shared<engine::Material>(name, kind, color);
}

GameObject* AddPart(GameObject* parent, const std::string& name, Mesh mesh,
                    std::vector<engine::MaterialPtr> materials, Vector3 localPosition,
                    Vector3 localEuler) {
  return AddPart(parent, name, std::make_shared<Mesh>(std::move(mesh)), std::move(materials),
                 localPosition, localEuler);
}

// The other overloads end here. The mesh must not be null, because its submesh count is read when
// there are materials to fit.
GameObject* AddPart(GameObject* parent, const std::string& name, engine::MeshPtr mesh,
                    std::vector<engine::MaterialPtr> materials, Vector3 localPosition,
                    Vector3 localEuler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(localPosition);
  go->transform().SetLocalEulerAngles(localEuler);
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->mesh = std::move(mesh);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  // Repeats the last material until every submesh has one: two materials on a four-submesh mesh
  // become A, B, B, B. An empty list stays empty, since it has no last entry to repeat. Extra
  // materials are kept, which AddFood relies on for its paint layer slots.
  while (!materials.empty() && static_cast<int>(materials.size()) < filter->mesh->subMeshCount())
    materials.push_back(materials.back());
  renderer->materials = std::move(materials);
  return go;
}

GameObject* AddPart(GameObject* parent, const std::string& name, Mesh mesh,
                    engine::MaterialPtr material, Vector3 localPosition, Vector3 localEuler) {
  return AddPart(parent, name, std::move(mesh), std::vector<engine::MaterialPtr>{material},
                 localPosition, localEuler);
}

// Unlike AddPart, this sets exactly one material and does not repeat it for further submeshes.
void SetLook(GameObject* go, Mesh mesh, engine::MaterialPtr material) {
  go->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->materials = {std::move(material)};
}

void FoodUVs(Mesh& mesh) {
  if (mesh.vertices.empty()) return;
  engine::MeshOps::FlatShade(mesh);  // one vertex per corner: each triangle sets its own UVs
  engine::Bounds b = mesh.bounds();
  Vector3 lo = b.min();
  // The floors keep the divisions below finite for a mesh with no thickness along an axis.
  float sx = std::max(b.extents.x * 2, 1e-4f);
  float sy = std::max(b.extents.y * 2, 1e-4f);
  float sz = std::max(b.extents.z * 2, 1e-4f);
  constexpr float kTurn = 6.28318531f;
  mesh.uv.assign(mesh.vertices.size(), Vector2(0));
  for (auto& sub : mesh.submeshes) {
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      // The summed corner normals give the triangle's facing, and ny is the upward share of it,
      // from -1 to 1. That one value picks the strip for all three corners, so no triangle is
      // split between strips.
      Vector3 n = mesh.normals[sub[i]] + mesh.normals[sub[i + 1]] + mesh.normals[sub[i + 2]];
      float ny = n.y / std::max(glm::length(n), 1e-6f);
      float turn[3];
      for (int k = 0; k < 3; ++k) {
        const Vector3& v = mesh.vertices[sub[i + k]];
        // Dividing by the box size first makes a long food unwrap as if it were round. The angle
        // comes out between -0.5 and 0.5 of a turn, and negative values move up by one to give 0
        // to 1.
        float a = std::atan2((v.z - b.center.z) / sz, (v.x - b.center.x) / sx) / kTurn;
        turn[k] = a < 0 ? a + 1 : a;
      }
      // A triangle across the seam of the unwrap stays in one piece past 1.
      float most = std::max({turn[0], turn[1], turn[2]});
      // For example, turns of 0.95, 0.98 and 0.05 become 0.95, 0.98 and 1.05. Left at 0.05, the
      // last corner would stretch the triangle backwards across nearly the whole strip. With the
      // shift it lands at u = 0.902, just past the 0.86 where a full turn ends.
      for (float& t : turn)
        if (most - t > 0.5f) t += 1;
      for (int k = 0; k < 3; ++k) {
        const Vector3& v = mesh.vertices[sub[i + k]];
        float u = (v.x - lo.x) / sx, w = (v.z - lo.z) / sz, h = (v.y - lo.y) / sy;
        Vector2 uv;
        // The strips use separate heights: underside 0.02 to 0.10, sides 0.13 to 0.22, top 0.25 to
        // 0.98. The gaps of 0.03 keep paint at the edge of one strip off the next, so changing one
        // range means checking its neighbours.
        if (ny > 0.25f)
          uv = Vector2(0.02f + u * 0.96f, 0.25f + w * 0.73f);  // seen from above
        else if (ny < -0.25f)
          uv = Vector2(0.02f + u * 0.96f, 0.02f + w * 0.08f);  // underneath
        else
          uv = Vector2(0.02f + turn[k] * 0.84f, 0.13f + h * 0.09f);  // around the sides
        mesh.uv[sub[i + k]] = uv;
      }
    }
  }
  // Comes after the last coordinate is written, so whatever follows the mesh's changes sees the
  // finished layout.
  mesh.MarkChanged();
}

namespace {

// A corner of a clipped polygon: where it is, and the texture coordinate the
// food's layers are read at.
struct Corner {
  Vector3 position;
  Vector2 uv;
};

// Keeps the part of `polygon` where dot(xz, direction) is on the kept side of `at`.
std::vector<Corner> ClipAcross(const std::vector<Corner>& polygon, Vector2 direction, float at,
                               bool keepAbove) {
  // Walks the edges in order, including the one from last corner to first, so the winding is kept.
  // An empty polygon gives an empty result, which lets GrillMarks chain two clips without a check
  // between them.
  std::vector<Corner> out;
  auto side = [&](const Corner& c) {
    float s = c.position.x * direction.x + c.position.z * direction.y - at;
    return keepAbove ? s : -s;
  };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The signs differ here, so the divisor cannot be zero. With sa = 0.06 and sb = -0.02, t is
      // 0.75 and the new corner lies three quarters of the way to b. The texture coordinate moves
      // by the same share, so the cut edge still reads the right spot of paint.
      float t = sa / (sa - sb);
      out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  return out;
}

// Diagonal bands across what faces up on a food, lifted a hair off its
// surface and carrying the food's own texture coordinates, so a view of the
// cooked layer shows them only where the flame has been.
Mesh GrillMarks(const Mesh& food) {
  constexpr float kPitch = 0.28f, kWidth = 0.075f, kLift = 0.008f;
  // Unit length makes the dot products below true distances in the xz plane, so pitch and width
  // are in mesh units as seen from above.
  const Vector2 across = glm::normalize(Vector2(1.0f, 0.75f));
  Mesh marks;
  marks.name = food.name + "_GrillMarks";
  marks.submeshes.emplace_back();
  for (const auto& sub : food.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      std::vector<Corner> triangle;
      for (int k = 0; k < 3; ++k)
        triangle.push_back({food.vertices[sub[i + k]], food.uv[sub[i + k]]});
      Vector3 normal = glm::cross(triangle[1].position - triangle[0].position,
                                  triangle[2].position - triangle[0].position);
      // A triangle with almost no area has no usable normal, and normalizing a zero vector would
      // put invalid numbers into the marks.
      if (glm::length(normal) < 1e-8f) continue;
      normal = glm::normalize(normal);
      if (normal.y < 0.35f) continue;  // sides and underside stay plain
      float lo = 1e9f, hi = -1e9f;
      for (const Corner& c : triangle) {
        float s = c.position.x * across.x + c.position.z * across.y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
      }
      // Bands start at multiples of the pitch rather than at the triangle's edge, so they line up
      // across neighbouring triangles. With lo = 0.30 and hi = 0.60 they start at 0.28 and 0.56,
      // covering 0.28 to 0.355 and 0.56 to 0.635.
      for (float band = std::floor(lo / kPitch) * kPitch; band < hi; band += kPitch) {
        std::vector<Corner> piece = ClipAcross(triangle, across, band, true);
        piece = ClipAcross(piece, across, band + kWidth, false);
        // The first band can end before the triangle begins: with lo = 0.40 it covers 0.28 to
        // 0.355, and the clips leave nothing.
        if (piece.size() < 3) continue;
        auto first = static_cast<uint32_t>(marks.vertices.size());
        for (const Corner& c : piece) {
          // The lift keeps the band from lying in the same plane as the food, where the two would
          // flicker against each other.
          marks.vertices.push_back(c.position + normal * kLift);
          marks.normals.push_back(normal);
          marks.uv.push_back(c.uv);
        }
        // A triangle cut by two parallel lines stays convex, with at most five corners, so a fan
        // from the first corner fills it. Five corners give (0,1,2), (0,2,3) and (0,3,4), offset
        // by `first`.
        for (uint32_t k = 1; k + 1 < piece.size(); ++k)
          marks.submeshes[0].insert(marks.submeshes[0].end(), {first, first + k, first + k + 1});
      }
    }
  return marks;
}

// Grill marks as a child of `on`: dark bands that show where the cooked layer
// of `cooked` is painted.
void AddGrillMarks(GameObject* on, engine::MeshPtr marks, engine::PaintCanvas* cooked) {
  // Both are needed, because the bands show only through the canvas's paint. A plated copy of an
  // item without a canvas therefore gets no marks.
  if (!marks || !cooked) return;
  GameObject* go = GameObject::Create("GrillMarks", on);
  go->AddComponent<engine::MeshFilter>()->mesh = std::move(marks);
  go->AddComponent<engine::MeshRenderer>()->materials = {Mat(
      on->name() + "_Marks", Color(0.17f, 0.08f, 0.035f, 0.92f), engine::ShaderKind::Transparent)};
  auto* view = go->AddComponent<engine::PaintLayerView>();
  view->source = cooked;
  // This must match the name of the cooked slot's material in AddFood.
  view->layer = "Mat_Well";
}

}  // namespace

GameObject* AddFood(GameObject* parent, const std::string& name, Mesh mesh, const FoodLook& look,
                    Vector3 localPosition, Vector3 localEuler) {
  // The order matters: GrillMarks copies these coordinates into its bands, and it must read the
  // mesh before AddPart takes it over by move.
  FoodUVs(mesh);
  auto marks = std::make_shared<Mesh>(GrillMarks(mesh));
  // The two layer slots only carry the cooked and burnt paint into slot 0;
  // drawn themselves they would hide the raw look.
  auto raw = Mat(name + "_Raw", look.raw, engine::ShaderKind::PaintedFood);
  raw->SetColor("_CookedColor", look.cooked);
  raw->SetColor("_BurntColor", look.burnt);
  auto layer = [](const char* layerName) {
    return Mat(layerName, engine::Color::Clear(), engine::ShaderKind::UnlitTransparent);
  };
  GameObject* food =
      AddPart(parent, name, std::move(mesh), {raw, layer("Mat_Well"), layer("Mat_Burnt")},
              localPosition, localEuler);
  food->SetTag("Food");
  food->AddComponent<engine::MeshCollider>();
  auto* canvas = food->AddComponent<engine::PaintCanvas>();
  // At this size the 0.03 gaps between the strips of FoodUVs are a little under four texels wide.
  canvas->textureSize = 128;
  AddGrillMarks(food, marks, canvas);
  return food;
}

// Mesh and material are shared pointers to the grilled item's own, so a later change to either
// shows on both objects. Position and rotation come from the caller; only the scale is taken from
// the grilled item.
GameObject* AddPlatedFood(GameObject* parent, const std::string& name, const GameObject& grilled,
                          Vector3 localPosition, Vector3 localEuler) {
  auto* from = grilled.GetComponent<engine::MeshFilter>();
  auto* fromRenderer = grilled.GetComponent<engine::MeshRenderer>();
  GameObject* copy = GameObject::Create(name, parent);
  copy->transform().SetLocalPosition(localPosition);
  copy->transform().SetLocalEulerAngles(localEuler);
  copy->transform().SetLocalScale(grilled.transform().localScale());
  auto* filter = copy->AddComponent<engine::MeshFilter>();
  if (from) filter->mesh = from->mesh;
  auto* renderer = copy->AddComponent<engine::MeshRenderer>();
  // Only slot 0 is taken, as the other slots merely carry paint layers for the canvas, and the
  // copy has no canvas of its own.
  if (fromRenderer && !fromRenderer->materials.empty())
    renderer->materials = {fromRenderer->materials[0]};
  copy->SetTag("CookedFood");
  // The plate shows the marks the flame left on the griddle.
  if (GameObject* marks = grilled.Find("GrillMarks"))
    AddGrillMarks(copy, marks->GetComponent<engine::MeshFilter>()->mesh,
                  grilled.GetComponent<engine::PaintCanvas>());
  // Without a mesh there are no bounds to size the collider from, so the copy goes without one.
  // The box follows the centre of the bounds, which covers a mesh that is not modelled around its
  // origin.
  if (filter->mesh) {
    auto* box = copy->AddComponent<engine::BoxCollider>();
    engine::Bounds b = filter->mesh->bounds();
    box->SetCenter(b.center);
    box->SetSize(b.size());
  }
  return copy;
}

void AddParticles(GameObject* go, const ParticleLook& look) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.loop = look.loop;
  ps->main.playOnAwake = look.playOnAwake;
  // A one-shot runs for its longest particle lifetime but at least half a second: 0.3 becomes 0.5,
  // while 2.4 stays 2.4.
  ps->main.duration = look.loop ? 1.0f : std::max(look.lifetime, 0.5f);
  ps->main.startLifetime = engine::ParticleRange(look.lifetime * 0.7f, look.lifetime);
  ps->main.startSpeed = engine::ParticleRange(look.speedMin, look.speedMax);
  ps->main.startSize = engine::ParticleRange(look.sizeMin, look.sizeMax);
  ps->main.startColor = engine::ParticleColor(look.colorA, look.colorB);
  ps->main.gravityModifier = look.gravity;
  // Particles already released stay where they are in the world when the emitter moves.
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = look.rate;
  // Burst and rate are independent, so a look may use either or both.
  if (look.burst > 0) ps->emission.bursts.push_back({0, look.burst, 1, 0.01f});
  ps->shape.shapeType = engine::ParticleShape::Cone;
  ps->shape.angle = look.coneAngle;
  ps->shape.radius = 0.05f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = engine::Gradient(Color::White(), look.fadeTo);
  if (look.shrink) {
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::Curve(1.0f, 0.2f);
  }
  auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
  renderer->blendMode =
      look.additive ? engine::ParticleBlendMode::Additive : engine::ParticleBlendMode::Alpha;
}

// Scale touches only speed and size; count, lifetime and gravity stay. At 0.5 the speeds are 2 to
// 3.5 and the sizes 0.04 to 0.08.
ParticleLook ConfettiLook(float scale) {
  ParticleLook look;
  look.burst = 90;
  look.lifetime = 2.4f;
  look.speedMin = 4 * scale;
  look.speedMax = 7 * scale;
  look.sizeMin = 0.08f * scale;
  look.sizeMax = 0.16f * scale;
  look.colorA = Color::Bytes(255, 90, 110);
  look.colorB = Color::Bytes(90, 200, 255);
  look.fadeTo = Color(1, 1, 1, 0.6f);
  look.gravity = 0.5f;
  look.coneAngle = 30;
  look.loop = false;
  look.playOnAwake = false;
  return look;
}

// The rate keeps its default of 0, so only the burst emits. Unlike the confetti, playOnAwake keeps
// its default of true, so the sparkles play without being asked.
ParticleLook GoldSparkleLook(int burst, float lifetime, float speedMin, float speedMax,
                             float coneAngle) {
  ParticleLook look;
  look.burst = burst;
  look.lifetime = lifetime;
  look.speedMin = speedMin;
  look.speedMax = speedMax;
  look.sizeMin = 0.05f;
  look.sizeMax = 0.12f;
  look.colorA = Color::Bytes(255, 230, 120);
  look.colorB = Color::Bytes(255, 255, 255);
  look.gravity = 0.6f;
  look.coneAngle = coneAngle;
  look.additive = true;
  look.loop = false;
  look.shrink = true;
  return look;
}

}  // namespace ember::content
