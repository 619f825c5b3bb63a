#include "content/burners/burner_models.h"

#include "content/catalogue/catalogue.h"
#include "content/grill/grill_models.h"
#include "grill/burner.h"
#include "platform/engine/fx/particle_system.h"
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
constexpr const char* kBubblePop = "Effects/BubblePop";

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
  // The canister leans back towards the player, away from the food.
  AddPart(&root, "Canister", Meshes::Cylinder(canisterRadius, canisterHeight, 10, true, Flat()),
          body, Vector3(0.25f, 1.3f, -0.75f), Vector3(-55, 0, 0));
  AddPart(&root, "Trigger", Meshes::Box(Vector3(0.1f, 0.25f, 0.2f), Flat()), accent,
          Vector3(0.2f, 0.6f, -0.25f));
}

// Child 0 holds the flame, the sparks and the smoke, in that order. The
// nozzle points down (-y); a cone emits along its object's +z, so the emitters
// are turned to face down (flame, sparks) or up (smoke).
void BuildEffects(GameObject& root) {
  GameObject* effects = GameObject::Create("Effects", &root);
  GameObject* fire =
      AddPart(effects, "Fire", Meshes::Cone(0.12f, 0.45f, 8, true, Flat()),
              Mat("Flame", Color(1.0f, 0.55f, 0.15f, 0.9f), engine::ShaderKind::Additive),
              Vector3(0, -0.22f, 0), Vector3(180, 0, 0));
  GameObject* fireJet = GameObject::Create("FireJet", fire);
  fireJet->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  ParticleLook flame;
  flame.rate = 70;
  flame.lifetime = 0.22f;
  flame.speedMin = 2.0f;
  flame.speedMax = 3.5f;
  flame.sizeMin = 0.12f;
  flame.sizeMax = 0.22f;
  flame.colorA = Color(1.0f, 0.62f, 0.2f, 0.9f);
  flame.colorB = Color(1.0f, 0.85f, 0.4f, 0.9f);
  flame.fadeTo = Color(1.0f, 0.3f, 0.1f, 0);
  flame.additive = true;
  flame.shrink = true;
  AddParticles(fireJet, flame);
  fire->SetActive(false);

  GameObject* sparks = GameObject::Create("Sparks", effects);
  sparks->transform().SetLocalPosition(Vector3(0, -0.6f, 0));
  sparks->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  ParticleLook spark;
  spark.rate = 45;
  spark.lifetime = 0.45f;
  spark.speedMin = 1.5f;
  spark.speedMax = 3.5f;
  spark.sizeMin = 0.03f;
  spark.sizeMax = 0.06f;
  spark.colorA = Color(1.0f, 0.9f, 0.4f);
  spark.colorB = Color(1.0f, 0.6f, 0.2f);
  spark.gravity = 1.0f;
  spark.coneAngle = 60;
  spark.additive = true;
  AddParticles(sparks, spark);
  sparks->SetActive(false);

  GameObject* smoke = GameObject::Create("Smoke", effects);
  smoke->transform().SetLocalPosition(Vector3(0, -0.5f, 0));
  smoke->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  ParticleLook puff;
  puff.rate = 8;
  puff.lifetime = 1.6f;
  puff.speedMin = 0.4f;
  puff.speedMax = 0.8f;
  puff.sizeMin = 0.35f;
  puff.sizeMax = 0.6f;
  puff.colorA = Color(0.55f, 0.55f, 0.55f, 0.35f);
  puff.colorB = Color(0.7f, 0.7f, 0.7f, 0.25f);
  puff.fadeTo = Color(1, 1, 1, 0);
  puff.coneAngle = 25;
  AddParticles(smoke, puff);
  smoke->SetActive(false);
}

}  // namespace

void RegisterBurners() {
  engine::Resources::RegisterTemplate(kSmokePuff, [](GameObject& root) {
    // Instantiate sets the root's rotation, so the upward emitter is a child.
    GameObject* emitter = GameObject::Create("Emitter", &root);
    emitter->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
    ParticleLook puff;
    puff.burst = 10;
    puff.lifetime = 2.0f;
    puff.speedMin = 0.3f;
    puff.speedMax = 0.7f;
    puff.sizeMin = 0.3f;
    puff.sizeMax = 0.6f;
    puff.colorA = Color(0.5f, 0.5f, 0.5f, 0.35f);
    puff.colorB = Color(0.65f, 0.65f, 0.65f, 0.25f);
    puff.coneAngle = 35;
    puff.loop = false;
    AddParticles(emitter, puff);
  });
  // Fat bubbling up where the flame cooks; the painter keeps them apart and
  // each one goes when its little burst has played.
  engine::Resources::RegisterTemplate(kBubblePop, [](GameObject& root) {
    root.SetTag("BubblePop");
    ParticleLook pop;
    pop.burst = 6;
    pop.lifetime = 0.6f;
    pop.speedMin = 0.2f;
    pop.speedMax = 0.5f;
    pop.sizeMin = 0.05f;
    pop.sizeMax = 0.1f;
    pop.colorA = Color(1.0f, 0.95f, 0.8f, 0.8f);
    pop.colorB = Color(1.0f, 0.85f, 0.6f, 0.7f);
    pop.coneAngle = 40;
    pop.loop = false;
    AddParticles(&root, pop);
    auto* ps = root.GetComponent<engine::ParticleSystem>();
    ps->shape.shapeType = engine::ParticleShape::Sphere;
    ps->shape.radius = 0.05f;
    ps->main.stopAction = engine::ParticleStopAction::Destroy;
  });
  for (const CatalogueItem& item : Burners()) {
    engine::Resources::RegisterTemplate("burnerGroup/" + item.name, [item](GameObject& root) {
      BuildEffects(root);
      BuildBurnerModel(root, item);
      // Held close to the camera, the burner is drawn small so the food stays in view.
      root.transform().SetLocalScale(Vector3(0.45f));
      auto* burner = root.AddComponent<Burner>();
      burner->SmokePuffPref = engine::Resources::LoadTemplate(kSmokePuff);
    });
    engine::Resources::RegisterTemplate("burnerGroup/Preview/" + item.name,
                                        [item](GameObject& root) { BuildBurnerModel(root, item); });
  }
}

}  // namespace ember::content
