#include "content/minigames/washing_up/nozzle_models.h"

#include "content/catalogue/catalogue.h"
#include "content/models/model_kit.h"
#include "minigames/washing_up/rope.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// How the water leaves each shape: a tight jet, a long reach, a wide shower.
ParticleLook SprayOf(int shape, Color tint) {
  ParticleLook look;
  look.rate = shape == 2 ? 140 : 110;
  look.lifetime = 0.42f;
  look.speedMin = shape == 1 ? 9 : 7;
  look.speedMax = shape == 1 ? 11 : 9;
  look.sizeMin = 0.05f;
  look.sizeMax = shape == 2 ? 0.09f : 0.12f;
  // Shape 0 gets 4 degrees, shape 1 gets 2.5 and any other value 9, matching the default case of
  // the model below. The narrowest cone goes with the fastest drops, the widest with the highest
  // rate.
  look.coneAngle = shape == 0 ? 4 : shape == 1 ? 2.5f : 9;
  look.colorA = engine::Lerp(Color::Bytes(200, 235, 255, 220), tint, 0.15f);
  look.colorB = Color::Bytes(255, 255, 255, 200);
  look.fadeTo = Color(1, 1, 1, 0.2f);
  look.gravity = 0.4f;
  // The spray stays off until something starts it.
  look.playOnAwake = false;
  return look;
}

}  // namespace

void BuildNozzleModel(GameObject& root, const CatalogueItem& item) {
  auto body = Mat(item.name + "_Body", item.body);
  auto accent = Mat(item.name + "_Accent", item.accent);
  auto steel = Mat(item.name + "_Steel", palette::Steel);
  // The children keep their places: the jet first (the store's preview plays
  // child 0), the rope's anchor second (the hose ties its rope to child 1).
  GameObject* water = GameObject::Create("Water", &root);
  GameObject* anchor = GameObject::Create("RopeAnchor", &root);
  GameObject* model = GameObject::Create("Body", &root);
  float tip = 0.4f;
  switch (item.shape) {
    case 0:  // pistol grip: a barrel over a handle, a trigger in the accent colour
      AddPart(model, "Barrel", engine::Meshes::Cylinder(0.07f, 0.55f, 10, true, Flat()), body,
              Vector3(0, 0, 0.05f), Vector3(90, 0, 0));
      AddPart(model, "Grip",
              engine::Meshes::RoundedBox(Vector3(0.11f, 0.34f, 0.14f), 0.04f, 2, Flat()), body,
              Vector3(0, -0.17f, -0.16f), Vector3(-15, 0, 0));
      AddPart(model, "Trigger", engine::Meshes::Box(Vector3(0.04f, 0.14f, 0.05f), Flat()), accent,
              Vector3(0, -0.1f, -0.04f));
      AddPart(model, "Tip", engine::Meshes::Cone(0.075f, 0.12f, 10, true, Flat()), steel,
              Vector3(0, 0, 0.38f), Vector3(90, 0, 0));
      break;
    case 1:  // wand: a long thin pipe with a ringed handle
      tip = 0.62f;
      AddPart(model, "Wand", engine::Meshes::Cylinder(0.035f, 0.9f, 8, true, Flat()), steel,
              Vector3(0, 0, 0.15f), Vector3(90, 0, 0));
      AddPart(model, "Handle", engine::Meshes::Cylinder(0.07f, 0.3f, 10, true, Flat()), body,
              Vector3(0, 0, -0.2f), Vector3(90, 0, 0));
      for (int i = 0; i < 2; ++i)
        AddPart(model, "Ring", engine::Meshes::Torus(0.075f, 0.018f, 12, 4, Flat()), accent,
                Vector3(0, 0, -0.3f + 0.2f * i), Vector3(90, 0, 0));
      break;
    default:  // shower head: a wide disc on a short neck
      AddPart(model, "Neck", engine::Meshes::Cylinder(0.06f, 0.4f, 10, true, Flat()), body,
              Vector3(0, 0, -0.05f), Vector3(90, 0, 0));
      AddPart(model, "Head", engine::Meshes::Cylinder(0.17f, 0.1f, 14, true, Flat()), accent,
              Vector3(0, 0, 0.2f), Vector3(90, 0, 0));
      AddPart(model, "Face", engine::Meshes::Cylinder(0.14f, 0.02f, 14, true, Flat()), steel,
              Vector3(0, 0, 0.26f), Vector3(90, 0, 0));
      tip = 0.28f;
      break;
  }
  anchor->transform().SetLocalPosition(Vector3(0, item.shape == 0 ? -0.32f : 0, -0.32f));
  anchor->AddComponent<RopeAnchor>();
  water->transform().SetLocalPosition(Vector3(0, 0, tip));
  AddParticles(water, SprayOf(item.shape, item.accent));
}

void RegisterNozzles() {
  // The builder captures the item by value, so it keeps its own copy for whenever the template is
  // built.
  for (const CatalogueItem& item : Nozzles())
    engine::Resources::RegisterTemplate("Nozzles/" + item.name,
                                        [item](GameObject& root) { BuildNozzleModel(root, item); });
}

}  // namespace ember::content
