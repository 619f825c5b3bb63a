/*
 * Registers the templates from which seasoning tools and what they dispense are built, all driven
 * by one small record of name, type and colours per seasoning. The templates refer to each other
 * by path: a grinder loads its granule, a bottle loads its drop, and a drop loads its splat. Those
 * paths are derived from the seasoning's name, so both ends of a link must use the same record.
 * Meshes for the small, often repeated pieces are built once and shared, while each tool builds
 * its own model.
 */
#include "content/seasonings/seasoning_templates.h"

#include <map>

#include "content/models/model_kit.h"
#include "grill/seasoning_portion.h"
#include "grill/seasoning_tool.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

// Where a tool rests on the table, beside the plate.
constexpr Vector3 kRestPosition{2.4f, 0.9f, -5.1f};

// The name goes into template paths and material names, so it has to be unique among the
// seasonings. With "Salt" the granule is registered as "Seasonings/Granule_Salt".
struct SpiceLook {
  std::string name;
  spiceType type;
  Color body;   // the tool
  Color grain;  // the seasoning itself
};

// One material per seasoning, shared by all its granules.
engine::MaterialPtr GrainMaterial(const SpiceLook& look) {
  // Keyed by name alone: the first look seen for a name fixes the colour, and a later look with
  // the same name but another grain gets the existing material.
  static std::map<std::string, engine::MaterialPtr> materials;
  auto& m = materials[look.name];
  if (!m) m = Mat("Grain_" + look.name, look.grain);
  return m;
}

std::string GranulePath(const std::string& name) {
  return "Seasonings/Granule_" + name;
}
std::string DropPath(const std::string& name) {
  return "Seasonings/SauceDrop_" + name;
}
std::string SplatPath(const std::string& name) {
  return "Seasonings/Splat_" + name;
}

void RegisterGranule(const SpiceLook& look) {
  // The look is captured by copy because the records are locals of RegisterSeasonings and the
  // builder can run after that has returned. The static mesh inside belongs to the lambda's single
  // body, so it is shared across seasonings, not only within one.
  engine::Resources::RegisterTemplate(GranulePath(look.name), [look](GameObject& root) {
    // One object per granule, sharing one mesh and one material.
    static engine::MeshPtr grainMesh =
        std::make_shared<engine::Mesh>(Meshes::Box(Vector3(0.09f), Flat()));
    root.AddComponent<engine::MeshFilter>()->mesh = grainMesh;
    root.AddComponent<engine::MeshRenderer>()->materials = {GrainMaterial(look)};
    auto* body = root.AddComponent<engine::Rigidbody>();
    // A kinematic body ignores gravity and forces, so a new granule stays where it is put until
    // other code releases or moves it.
    body->SetIsKinematic(true);
    body->SetMass(0.01f);
    auto* collider = root.AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.05f);
    root.AddComponent<Nut>();
  });
}

// The four ways a drop spreads when it lands ("Ketchup01" .. "Ketchup04"):
// the splat grows from a dot to a blob of its own shape.
engine::AnimatorControllerPtr SplatController() {
  static engine::AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    // Each shape scales width and depth separately and overshoots by 15 percent before settling.
    // The second one goes from 0.2 on every axis to (1.61, 1.15, 0.92) at 0.12 s, then rests at
    // (1.4, 1, 0.8) from 0.2 s.
    const Vector3 shapes[] = {{1.0f, 1, 1.0f}, {1.4f, 1, 0.8f}, {0.8f, 1, 1.3f}, {1.2f, 1, 1.2f}};
    for (int i = 0; i < 4; ++i) {
      auto clip = std::make_shared<engine::AnimationClip>("Ketchup0" + std::to_string(i + 1));
      // The track finds its target by the name "Splat", which must match the child part made in
      // RegisterSauce.
      clip->AddVector3Track("Splat", engine::TrackProperty::LocalScale,
                            {{0.0f, Vector3(0.2f)}, {0.12f, shapes[i] * 1.15f}, {0.2f, shapes[i]}});
      c->AddState(clip->name, clip);
    }
    return c;
  }();
  return controller;
}

void RegisterSauce(const SpiceLook& look) {
  engine::Resources::RegisterTemplate(SplatPath(look.name), [look](GameObject& root) {
    // Made for every drop that lands: the shape is built once and shared.
    static const engine::MeshPtr splatMesh =
        std::make_shared<engine::Mesh>(Meshes::Cylinder(0.18f, 0.03f, 8, true, Flat()));
    // The blob is a child so that the clip scales only this part and leaves the root's own scale
    // alone.
    AddPart(&root, "Splat", splatMesh, {Mat("Splat_" + look.name, look.grain)});
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    root.SetTag("Ketchup");
    root.AddComponent<engine::Animator>()->SetController(SplatController());
  });
  // This builder loads the splat by path when it runs, so the splat template has to be registered
  // by then.
  engine::Resources::RegisterTemplate(DropPath(look.name), [look](GameObject& root) {
    static const engine::MeshPtr dropMesh =
        std::make_shared<engine::Mesh>(Meshes::Sphere(0.09f, 8, 5, Flat()));
    AddPart(&root, "Drop", dropMesh, {Mat("Drop_" + look.name, look.grain)});
    root.SetTag("Ketchup");
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(0.01f);
    auto* collider = root.AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.09f);
    // As a trigger the drop reports overlaps without pushing what it touches.
    collider->SetIsTrigger(true);
    auto* drop = root.AddComponent<Ketchup>();
    drop->Ketchup2Pref = engine::Resources::LoadTemplate(SplatPath(look.name));
  });
}

// A pepper-mill shape: body, waist and cap.
void BuildGrinderModel(GameObject* tool, const SpiceLook& look, bool reverse) {
  // Each pair is a radius and a height, running from the top centre down the outside to the bottom
  // centre. Starting and ending at radius 0 closes both ends. The outline is 1.3 high, so the
  // -0.65 offset below centres it on the tool's origin.
  const Vector2 profile[] = {{0, 1.3f},     {0.18f, 1.3f}, {0.25f, 1.1f}, {0.22f, 0.8f},
                             {0.3f, 0.45f}, {0.32f, 0.1f}, {0.28f, 0},    {0, 0}};
  engine::LatheOptions lathe;
  lathe.segments = 10;
  lathe.mesh.flatShading = true;
  GameObject* model = AddPart(tool, "Model", Meshes::Lathe(profile, lathe),
                              Mat("Grinder_" + look.name, look.body), Vector3(0, -0.65f, 0));
  // The part hangs from the tool, not from the model, and RegisterGrinder looks it up there by the
  // name "Contents".
  if (reverse) {
    // A glass window shows the contents.
    AddPart(tool, "Contents", Meshes::Cylinder(0.2f, 0.5f, 8, true, Flat()),
            Mat("Contents_" + look.name, look.grain), Vector3(0, -0.15f, 0));
  }
  // Seen from above the mill is mostly its top: a dark wooden cap with a steel
  // knob, and a steel band round the body, so it reads as a grinder.
  AddPart(model, "Cap", Meshes::Cylinder(0.27f, 0.22f, 10, true, Flat()),
          Mat("GrinderCap", palette::WoodDark), Vector3(0, 1.2f, 0));
  // Centred at 1.35 with radius 0.09, the knob reaches from 1.26 to 1.44 and so rises above the
  // body's top at 1.3.
  AddPart(model, "Knob", Meshes::Sphere(0.09f, 8, 5, Flat()), Mat("GrinderKnob", palette::Steel),
          Vector3(0, 1.35f, 0));
  // At height 0.42 the body's radius is about 0.302, so a band of 0.315 stands slightly proud
  // instead of vanishing inside it.
  AddPart(model, "Band", Meshes::Cylinder(0.315f, 0.07f, 10, true, Flat()),
          Mat("GrinderBand", palette::Steel), Vector3(0, 0.42f, 0));
}

void BuildBottleModel(GameObject* tool, const SpiceLook& look) {
  // Same top-to-bottom outline as the grinder's: a narrow neck of 0.06 widens to a shoulder of 0.3
  // at height 0.95.
  const Vector2 profile[] = {{0, 1.35f},    {0.06f, 1.35f}, {0.1f, 1.1f}, {0.3f, 0.95f},
                             {0.33f, 0.2f}, {0.3f, 0},      {0, 0}};
  engine::LatheOptions lathe;
  lathe.segments = 10;
  lathe.mesh.flatShading = true;
  GameObject* model = AddPart(tool, "Model", Meshes::Lathe(profile, lathe),
                              Mat("Bottle_" + look.name, look.body), Vector3(0, -0.65f, 0));
  // A white nozzle cap, so the squeeze bottle's top reads from above.
  AddPart(model, "Cap", Meshes::Cone(0.12f, 0.3f, 10, true, Flat()),
          Mat("BottleCap", palette::Plate), Vector3(0, 1.28f, 0));
}

void RegisterGrinder(const std::string& path, const SpiceLook& look, NutGrinder::NutType type) {
  engine::Resources::RegisterTemplate(path, [look, type](GameObject& root) {
    GameObject* tool = GameObject::Create("Grinder", &root);
    // The offset is on the child, so the root stays free to be placed and the tool rests relative
    // to it.
    tool->transform().SetLocalPosition(kRestPosition);
    bool reverse = type == NutGrinder::NutType::Reverse;
    BuildGrinderModel(tool, look, reverse);
    auto* spice = tool->AddComponent<SpiceType>();
    spice->type = look.type;
    auto* grinder = tool->AddComponent<NutGrinder>();
    grinder->nutType = type;
    // The granule's path is rebuilt from the same look that registered it, which keeps tool and
    // granule matched.
    grinder->NutPrefs = {engine::Resources::LoadTemplate(GranulePath(look.name))};
    // BuildGrinderModel makes this part only for the reverse type, so the lookup is limited to the
    // same case.
    if (reverse) grinder->Contents = tool->Find("Contents");
  });
}

void RegisterBottle(const std::string& path, const SpiceLook& look) {
  engine::Resources::RegisterTemplate(path, [look](GameObject& root) {
    GameObject* tool = GameObject::Create("Bottle", &root);
    tool->transform().SetLocalPosition(kRestPosition);
    BuildBottleModel(tool, look);
    auto* spice = tool->AddComponent<SpiceType>();
    spice->type = look.type;
    auto* bottle = tool->AddComponent<KetchupBottle>();
    // Only the drop is set here; the splat follows from the drop's own template.
    bottle->SaucePref = engine::Resources::LoadTemplate(DropPath(look.name));
  });
}

}  // namespace

void RegisterSeasonings() {
  const SpiceLook salt{"Salt", spiceType::Salt, Color(0.95f, 0.95f, 0.97f), Color(1, 1, 1)};
  const SpiceLook pepper{"Pepper", spiceType::Pepper, Color(0.25f, 0.2f, 0.18f),
                         Color(0.12f, 0.1f, 0.09f)};
  const SpiceLook nut{"Nut", spiceType::Nut, Color(0.7f, 0.5f, 0.3f), Color(0.78f, 0.58f, 0.35f)};
  const SpiceLook parsley{"Parsley", spiceType::Parsley, Color(0.3f, 0.55f, 0.3f),
                          Color(0.25f, 0.65f, 0.22f)};
  const SpiceLook chili{"Red_Chili", spiceType::Red_Chili, Color(0.75f, 0.18f, 0.12f),
                        Color(0.85f, 0.2f, 0.1f)};
  const SpiceLook ketchup{"Ketchup", spiceType::Ketchup, Color(0.85f, 0.12f, 0.1f),
                          Color(0.8f, 0.08f, 0.06f)};
  const SpiceLook mustard{"Mustard", spiceType::Mustard, Color(0.95f, 0.8f, 0.15f),
                          Color(0.92f, 0.75f, 0.1f)};
  const SpiceLook mayo{"Mayonnaise", spiceType::Mayonnaise, Color(0.98f, 0.96f, 0.85f),
                       Color(0.99f, 0.97f, 0.88f)};
  // Granules and sauces are registered before the tools, whose builders load them by path. A new
  // seasoning needs an entry in one of these two lists as well as a tool below.
  for (const SpiceLook& look : {salt, pepper, nut, parsley, chili}) RegisterGranule(look);
  for (const SpiceLook& look : {ketchup, mustard, mayo}) RegisterSauce(look);

  RegisterGrinder("Seasonings/SaltGrinder", salt, NutGrinder::NutType::Normal);
  RegisterGrinder("Seasonings/PepperGrinder", pepper, NutGrinder::NutType::Normal);
  RegisterGrinder("Seasonings/RedChiliGrinder", chili, NutGrinder::NutType::Normal);
  // The reverse type also gives these two mills their visible contents part.
  RegisterGrinder("Seasonings/NutGrinderReverse", nut, NutGrinder::NutType::Reverse);
  RegisterGrinder("Seasonings/ParsleyGrinderReverse", parsley, NutGrinder::NutType::Reverse);
  RegisterBottle("Seasonings/KetchupBottle", ketchup);
  RegisterBottle("Seasonings/MustardBottle", mustard);
  RegisterBottle("Seasonings/MayonnaiseBottle", mayo);
}

}  // namespace ember::content
