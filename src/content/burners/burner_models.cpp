#include "content/burners/burner_models.h"

#include "content/catalogue/catalogue.h"
#include "content/grill/grill_models.h"
#include "grill/burner.h"
#include "platform/engine/render/mesh_builders.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

engine::MeshOptions Flat() {
  engine::MeshOptions o;
  o.flatShading = true;
  return o;
}

constexpr const char* kSmokePuff = "Effects/SmokePuff";

// The burner's body: a gas canister with a nozzle pointing down at the food.
// The nozzle's tip is the object's origin, so the flame sits where it points.
void BuildBurnerModel(GameObject& root, const CatalogueItem& item) {
  auto body = Mat(item.name + "_Body", item.body);
  auto accent = Mat(item.name + "_Accent", item.accent);
  auto steel = Mat("BurnerSteel", palette::Steel);
  float canisterRadius = item.shape == 1 ? 0.42f : 0.36f;
  float canisterHeight = item.shape == 2 ? 1.5f : 1.2f;
  AddPart(&root, "Nozzle", Meshes::Cylinder(0.07f, 0.6f, 8, true, Flat()), steel,
          Vector3(0, 0.35f, 0));
  AddPart(&root, "Head", Meshes::RoundedBox(Vector3(0.35f, 0.3f, 0.35f), 0.06f, 1, Flat()), accent,
          Vector3(0, 0.75f, 0));
  AddPart(&root, "Canister", Meshes::Cylinder(canisterRadius, canisterHeight, 10, true, Flat()),
          body, Vector3(0.35f, 0.9f, -0.45f), Vector3(-35, 0, 0));
  AddPart(&root, "Trigger", Meshes::Box(Vector3(0.1f, 0.25f, 0.2f), Flat()), accent,
          Vector3(0.2f, 0.6f, -0.25f));
}

void BuildEffects(GameObject& root) {
  GameObject* effects = GameObject::Create("Effects", &root);
  effects->transform().SetAsFirstSibling();
  GameObject* fire =
      AddPart(effects, "Fire", Meshes::Cone(0.16f, 0.5f, 8, true, Flat()),
              Mat("Flame", Color(1.0f, 0.55f, 0.15f, 0.9f), engine::ShaderKind::Additive),
              Vector3(0, -0.2f, 0), Vector3(180, 0, 0));
  AddPart(fire, "FlameCore", Meshes::Cone(0.08f, 0.3f, 8, true, Flat()),
          Mat("FlameCore", Color(0.5f, 0.7f, 1.0f, 0.9f), engine::ShaderKind::Additive),
          Vector3(0, 0.05f, 0));
  fire->SetActive(false);
  GameObject* sparks = GameObject::Create("Sparks", effects);
  for (int i = 0; i < 5; ++i)
    AddPart(sparks, "Spark", Meshes::Box(Vector3(0.04f), Flat()),
            Mat("Spark", Color(1.0f, 0.85f, 0.3f), engine::ShaderKind::Additive),
            Vector3(0.15f * std::cos(i * 1.3f), -0.6f, 0.15f * std::sin(i * 1.3f)));
  sparks->SetActive(false);
  GameObject* smoke =
      AddPart(effects, "Smoke", Meshes::Sphere(0.2f, 8, 5, Flat()),
              Mat("Smoke", Color(0.6f, 0.6f, 0.6f, 0.35f), engine::ShaderKind::Transparent),
              Vector3(0, -0.5f, 0.1f));
  smoke->SetActive(false);
}

}  // namespace

void RegisterBurners() {
  engine::Resources::RegisterTemplate(kSmokePuff, [](GameObject& root) {
    AddPart(&root, "Puff", Meshes::Sphere(0.25f, 8, 5, Flat()),
            Mat("SmokePuff", Color(0.55f, 0.55f, 0.55f, 0.3f), engine::ShaderKind::Transparent));
  });
  for (const CatalogueItem& item : Burners()) {
    engine::Resources::RegisterTemplate("burnerGroup/" + item.name, [item](GameObject& root) {
      BuildEffects(root);
      BuildBurnerModel(root, item);
      auto* burner = root.AddComponent<Burner>();
      burner->SmokePuffPref = engine::Resources::LoadTemplate(kSmokePuff);
    });
    engine::Resources::RegisterTemplate("burnerGroup/Preview/" + item.name,
                                        [item](GameObject& root) { BuildBurnerModel(root, item); });
  }
}

}  // namespace ember::content
