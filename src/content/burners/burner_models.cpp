#include "content/burners/burner_models.h"

#include "content/catalogue/catalogue.h"
#include "content/models/model_kit.h"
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

constexpr const char* kSmokePuff = "Effects/SmokePuff";
constexpr const char* kBubblePop = "Effects/BubblePop";

// The burner is a hand-held gas torch seen from above. Its origin is where the
// flame licks the food (the point the player steers), so the flame reaches
// there from a nozzle held back and to the right, and the torch itself lies
// towards the lower right of the screen, clear of the food.
const Vector3 kFlameDirection = glm::normalize(Vector3(-0.3f, -0.55f, 1.0f));
constexpr float kFlameLength = 0.75f;

Vector3 NozzleTip() {
  return -kFlameDirection * kFlameLength;
}

engine::Quaternion Along(Vector3 from, Vector3 to) {
  return glm::rotation(glm::normalize(from), glm::normalize(to));
}

// The torch's parts lie along its own +y, from the nozzle tip back to the
// canister's end.
void BuildBurnerModel(GameObject& root, const CatalogueItem& item) {
  auto body = Mat(item.name + "_Body", item.body);
  auto accent = Mat(item.name + "_Accent", item.accent);
  auto steel = Mat("BurnerSteel", palette::Steel);
  auto dark = Mat("BurnerGrip", palette::Iron);
  float canisterRadius = item.shape == 1 ? 0.2f : 0.17f;
  float canisterLength = item.shape == 2 ? 0.85f : 0.7f;
  GameObject* torch = GameObject::Create("Torch", &root);
  torch->transform().SetLocalPosition(NozzleTip());
  torch->transform().SetLocalRotation(Along(Vector3(0, 1, 0), -kFlameDirection));
  AddPart(torch, "NozzleTip", Meshes::Cylinder(0.065f, 0.08f, 8, true, Flat()), dark,
          Vector3(0, 0.04f, 0));
  AddPart(torch, "Nozzle", Meshes::Cylinder(0.045f, 0.42f, 8, true, Flat()), steel,
          Vector3(0, 0.29f, 0));
  AddPart(torch, "Head", Meshes::RoundedBox(Vector3(0.2f, 0.24f, 0.2f), 0.05f, 1, Flat()), accent,
          Vector3(0, 0.58f, 0));
  AddPart(torch, "Knob", Meshes::Cylinder(0.07f, 0.08f, 8, true, Flat()), dark,
          Vector3(0.13f, 0.58f, 0), Vector3(0, 0, 90));
  AddPart(torch, "Trigger", Meshes::Box(Vector3(0.06f, 0.16f, 0.1f), Flat()), accent,
          Vector3(0, 0.6f, -0.14f));
  float canisterMiddle = 0.7f + canisterLength / 2;
  AddPart(torch, "Canister", Meshes::Cylinder(canisterRadius, canisterLength, 12, true, Flat()),
          body, Vector3(0, canisterMiddle, 0));
  AddPart(torch, "Band", Meshes::Cylinder(canisterRadius + 0.012f, 0.12f, 12, true, Flat()), accent,
          Vector3(0, canisterMiddle, 0));
  AddPart(torch, "CanisterEnd", Meshes::Sphere(canisterRadius, 12, 6, Flat()), body,
          Vector3(0, 0.7f + canisterLength, 0));
}

// Child 0 holds the flame, the sparks and the smoke, in that order. A cone
// emits along its object's +z, so each emitter is turned to where it sprays.
void BuildEffects(GameObject& root) {
  GameObject* effects = GameObject::Create("Effects", &root);
  // The flame: an orange cone from the nozzle to the food with a hot core,
  // and a jet of flickering particles along it.
  GameObject* fire = GameObject::Create("Fire", effects);
  fire->transform().SetLocalPosition(NozzleTip());
  fire->transform().SetLocalRotation(Along(Vector3(0, 1, 0), kFlameDirection));
  AddPart(fire, "Outer", Meshes::Cone(0.13f, kFlameLength, 10, true, Flat()),
          Mat("Flame", Color(1.0f, 0.42f, 0.08f, 0.7f), engine::ShaderKind::Additive),
          Vector3(0, kFlameLength / 2, 0));
  AddPart(fire, "Core", Meshes::Cone(0.07f, kFlameLength * 0.55f, 8, true, Flat()),
          Mat("FlameCore", Color(0.35f, 0.55f, 1.0f, 0.6f), engine::ShaderKind::Additive),
          Vector3(0, kFlameLength * 0.3f, 0));
  GameObject* fireJet = GameObject::Create("FireJet", fire);
  fireJet->transform().SetLocalRotation(Along(Vector3(0, 0, 1), Vector3(0, 1, 0)));
  ParticleLook flame;
  flame.rate = 80;
  flame.lifetime = 0.22f;
  flame.speedMin = 2.5f;
  flame.speedMax = 3.5f;
  flame.sizeMin = 0.12f;
  flame.sizeMax = 0.24f;
  flame.colorA = Color(1.0f, 0.62f, 0.2f, 0.9f);
  flame.colorB = Color(1.0f, 0.85f, 0.4f, 0.9f);
  flame.fadeTo = Color(1.0f, 0.3f, 0.1f, 0);
  flame.coneAngle = 8;
  flame.additive = true;
  flame.shrink = true;
  AddParticles(fireJet, flame);
  fire->SetActive(false);

  // Sparks fly up and off the food where the flame touches it.
  GameObject* sparks = GameObject::Create("Sparks", effects);
  sparks->transform().SetLocalRotation(Along(Vector3(0, 0, 1), Vector3(0, 1, 0)));
  ParticleLook spark;
  spark.rate = 45;
  spark.lifetime = 0.45f;
  spark.speedMin = 1.5f;
  spark.speedMax = 3.0f;
  spark.sizeMin = 0.04f;
  spark.sizeMax = 0.07f;
  spark.colorA = Color(1.0f, 0.9f, 0.4f);
  spark.colorB = Color(1.0f, 0.6f, 0.2f);
  spark.gravity = 1.0f;
  spark.coneAngle = 60;
  spark.additive = true;
  AddParticles(sparks, spark);
  sparks->SetActive(false);

  GameObject* smoke = GameObject::Create("Smoke", effects);
  smoke->transform().SetLocalRotation(Along(Vector3(0, 0, 1), Vector3(0, 1, 0)));
  ParticleLook puff;
  puff.rate = 8;
  puff.lifetime = 1.6f;
  puff.speedMin = 0.4f;
  puff.speedMax = 0.8f;
  puff.sizeMin = 0.35f;
  puff.sizeMax = 0.6f;
  puff.colorA = Color(0.55f, 0.55f, 0.55f, 0.3f);
  puff.colorB = Color(0.7f, 0.7f, 0.7f, 0.2f);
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
      auto* burner = root.AddComponent<Burner>();
      burner->SmokePuffPref = engine::Resources::LoadTemplate(kSmokePuff);
    });
    engine::Resources::RegisterTemplate("burnerGroup/Preview/" + item.name,
                                        [item](GameObject& root) { BuildBurnerModel(root, item); });
  }
}

}  // namespace ember::content
