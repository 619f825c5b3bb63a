/*
 * Builds the grill's visible objects: plain mesh parts, food that can be painted as it cooks, its
 * copy on the plate, and particle effects. Food goes through an unwrap first, which gives its top,
 * sides and underside separate areas of one texture; then it becomes a part with a collider and a
 * paint canvas. The plated copy shares the grilled piece's mesh and first material instead of
 * making its own. Particle effects are described by a plain settings struct that is turned into
 * component settings in one place.
 */
#include "content/grill/grill_models.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fx/particle_system.h"
#include "platform/engine/paint/paint_canvas.h"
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

// Makes a new material on every call, so recolouring the result leaves other parts alone, even
// those made with the same name.
engine::MaterialPtr Mat(const std::string& name, Color color, engine::ShaderKind kind) {
  return std::make_shared<engine::Material>(name, kind, color);
}

GameObject* AddPart(GameObject* parent, const std::string& name, Mesh mesh,
                    std::vector<engine::MaterialPtr> materials, Vector3 localPosition,
                    Vector3 localEuler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(localPosition);
  go->transform().SetLocalEulerAngles(localEuler);
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->mesh = std::make_shared<Mesh>(std::move(mesh));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  // Repeats the last material until each submesh has one: one material on a mesh with three
  // submeshes ends as three slots sharing it. An empty list stays empty, since there is no last
  // entry to repeat. Surplus materials are kept, which the food's extra layer slots may rely on.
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

// Dresses an object that already exists, with one material and no repeating for further submeshes.
void SetLook(GameObject* go, Mesh mesh, engine::MaterialPtr material) {
  go->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->materials = {std::move(material)};
}

void FoodUVs(Mesh& mesh) {
  if (mesh.vertices.empty()) return;
  engine::MeshOps::FlatShade(mesh);  // one vertex per corner: each triangle sets its own UVs
  engine::Bounds b = mesh.bounds();
  Vector3 lo = b.min();
  // Extents are half sizes, hence the doubling. The floor of 1e-4 keeps a perfectly flat mesh from
  // dividing by zero below.
  float sx = std::max(b.extents.x * 2, 1e-4f);
  float sy = std::max(b.extents.y * 2, 1e-4f);
  float sz = std::max(b.extents.z * 2, 1e-4f);
  constexpr float kTurn = 6.28318531f;
  // Sized after the flat shading, which changes the number of vertices.
  mesh.uv.assign(mesh.vertices.size(), Vector2(0));
  for (auto& sub : mesh.submeshes) {
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      // Adding the three normals gives the facing of the triangle; the floor on the length turns a
      // zero normal into ny 0, which counts as a side. At the 0.25 limit a face leans about 14
      // degrees from upright.
      Vector3 n = mesh.normals[sub[i]] + mesh.normals[sub[i + 1]] + mesh.normals[sub[i + 2]];
      float ny = n.y / std::max(glm::length(n), 1e-6f);
      float turn[3];
      for (int k = 0; k < 3; ++k) {
        const Vector3& v = mesh.vertices[sub[i + k]];
        // The angle around the centre as a fraction of a turn: atan2 gives -0.5 to 0.5 after the
        // division, and negatives move up by one, so a corner straight towards -z goes from -0.25
        // to 0.75. Dividing by the sizes first spreads long food as evenly as round food.
        float a = std::atan2((v.z - b.center.z) / sz, (v.x - b.center.x) / sx) / kTurn;
        turn[k] = a < 0 ? a + 1 : a;
      }
      // A triangle across the seam of the unwrap stays in one piece past 1.
      float most = std::max({turn[0], turn[1], turn[2]});
      // With turns 0.95, 0.98 and 0.03 the last is more than half a turn behind, so it becomes
      // 1.03. Left at 0.03, the triangle would stretch backwards across the whole side band.
      for (float& t : turn)
        if (most - t > 0.5f) t += 1;
      // A full turn takes 0.84 of the width, which leaves room for corners moved past 1: a turn of
      // 1.1 lands at u 0.944.
      for (int k = 0; k < 3; ++k) {
        const Vector3& v = mesh.vertices[sub[i + k]];
        float u = (v.x - lo.x) / sx, w = (v.z - lo.z) / sz, h = (v.y - lo.y) / sy;
        Vector2 uv;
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
  mesh.MarkChanged();
}

// Takes the mesh by value and unwraps it before handing it on, since the paint is placed by these
// UVs.
GameObject* AddFood(GameObject* parent, const std::string& name, Mesh mesh, const FoodLook& look,
                    Vector3 localPosition, Vector3 localEuler) {
  FoodUVs(mesh);
  // The two layer slots only carry the cooked and burnt paint into slot 0;
  // drawn themselves they would hide the raw look.
  auto raw = Mat(name + "_Raw", look.raw, engine::ShaderKind::PaintedFood);
  raw->SetColor("_CookedColor", look.cooked);
  raw->SetColor("_BurntColor", look.burnt);
  auto layer = [](const char* layerName) {
    return Mat(layerName, engine::Color::Clear(), engine::ShaderKind::UnlitTransparent);
  };
  // Slot 0 must stay the painted material, because the plated copy takes that slot.
  GameObject* food =
      AddPart(parent, name, std::move(mesh), {raw, layer("Mat_Well"), layer("Mat_Burnt")},
              localPosition, localEuler);
  food->SetTag("Food");
  food->AddComponent<engine::MeshCollider>();
  auto* canvas = food->AddComponent<engine::PaintCanvas>();
  // At 128 texels the side band is about 11 texels high and the gaps between bands just under 4.
  canvas->textureSize = 128;
  return food;
}

// Mesh and material are shared pointers, so the copy shows the same cooked surface, and a later
// change to either shows on both objects. The local scale is copied too, so the sizes match when
// both parents have the same scale.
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
  if (fromRenderer && !fromRenderer->materials.empty())
    renderer->materials = {fromRenderer->materials[0]};
  copy->SetTag("CookedFood");
  // The box is measured from the mesh in its own space; without a mesh there is nothing to measure
  // and no collider is added.
  if (filter->mesh) {
    auto* box = copy->AddComponent<engine::BoxCollider>();
    engine::Bounds b = filter->mesh->bounds();
    box->SetCenter(b.center);
    box->SetSize(b.size());
  }
  return copy;
}

// Adds the particle system and its renderer to an existing object, so it should be called once per
// object.
void AddParticles(GameObject* go, const ParticleLook& look) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.loop = look.loop;
  ps->main.playOnAwake = look.playOnAwake;
  // A one-shot effect runs for its longest particle life but at least half a second; confetti gets
  // 2.4. Lifetimes are then drawn from 70 to 100 percent of the look's value, 1.68 to 2.4 for
  // confetti.
  ps->main.duration = look.loop ? 1.0f : std::max(look.lifetime, 0.5f);
  ps->main.startLifetime = engine::ParticleRange(look.lifetime * 0.7f, look.lifetime);
  ps->main.startSpeed = engine::ParticleRange(look.speedMin, look.speedMax);
  ps->main.startSize = engine::ParticleRange(look.sizeMin, look.sizeMax);
  ps->main.startColor = engine::ParticleColor(look.colorA, look.colorB);
  ps->main.gravityModifier = look.gravity;
  // In world space, particles already in the air stay on their path when the emitter moves.
  ps->main.simulationSpace = engine::SimulationSpace::World;
  ps->main.maxParticles = 200;
  ps->emission.rateOverTime = look.rate;
  // One burst at time zero, on top of any steady rate.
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

// Neither loops nor plays on awake, so nothing is seen until some other code starts it.
ParticleLook ConfettiLook() {
  ParticleLook look;
  look.burst = 90;
  look.lifetime = 2.4f;
  look.speedMin = 4;
  look.speedMax = 7;
  look.sizeMin = 0.08f;
  look.sizeMax = 0.16f;
  look.colorA = Color::Bytes(255, 90, 110);
  look.colorB = Color::Bytes(90, 200, 255);
  look.fadeTo = Color(1, 1, 1, 0.6f);
  look.gravity = 0.5f;
  look.coneAngle = 30;
  look.loop = false;
  look.playOnAwake = false;
  return look;
}

}  // namespace ember::content
