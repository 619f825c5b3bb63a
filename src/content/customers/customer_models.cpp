/*
 * Registers builders that assemble each person from a few shared low-poly meshes, and sets up the
 * customer spot that refers to the resulting templates. Every person has the same object
 * hierarchy, which one shared animator controller addresses by path, so object names and clip
 * tracks must change together. Registration has to come before the spot loads its templates, and
 * BuildCustomerSpot sees to that itself.
 */
#include "content/customers/customer_models.h"

#include <memory>

#include "content/customers/customer_looks.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "grill/customer_init.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

// Takes the mesh by value, so flat shading alters this copy before it is moved into shared
// ownership. Many parts then use the one mesh.
engine::MeshPtr Shared(engine::Mesh mesh) {
  engine::MeshOps::FlatShade(mesh);
  return std::make_shared<engine::Mesh>(std::move(mesh));
}

// Position and scale are relative to the parent, so they are multiplied by any scale above it. The
// mesh is shared, but each part gets its own material, and recolouring one part leaves the others
// alone.
GameObject* Part(GameObject* parent, const std::string& name, const engine::MeshPtr& mesh,
                 Color color, Vector3 position, Vector3 scale = {1, 1, 1}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>()->mesh = mesh;
  go->AddComponent<engine::MeshRenderer>()->SetMaterial(
      std::make_shared<engine::Material>(name, engine::ShaderKind::Lit, color));
  return go;
}

struct Shapes {
  engine::MeshPtr sphere = Shared(Meshes::Sphere(0.5f, 12, 8));
  engine::MeshPtr capsule = Shared(Meshes::Capsule(0.5f, 2.0f, 10, 4));
  engine::MeshPtr box = Shared(Meshes::RoundedBox({1, 1, 1}, 0.12f, 2));
  engine::MeshPtr cylinder = Shared(Meshes::Cylinder(0.5f, 1.0f, 12));
};

const Shapes& shapes() {
  static const Shapes s;
  return s;
}

// The reactions: a gentle sway, a jump with arms up, a nod, a slump.
std::shared_ptr<const engine::AnimatorController> PersonController() {
  // Built once and shared by all people. Track paths start at the object that carries the Animator
  // and must match the names BuildPerson creates. Each track ends on its starting value, so a
  // repeat joins without a jump.
  static const auto controller = [] {
    using engine::AnimationClip;
    using engine::TrackProperty;
    auto idle = std::make_shared<AnimationClip>("idle", true);
    idle->AddVector3Track("Model/Body", TrackProperty::LocalEuler,
                          {{0, {0, 0, -2}}, {1.2f, {0, 0, 2}}, {2.4f, {0, 0, -2}}});
    idle->AddVector3Track("Model/Body/Head", TrackProperty::LocalEuler,
                          {{0, {0, -6, 0}}, {1.2f, {0, 6, 0}}, {2.4f, {0, -6, 0}}});
    auto excellent = std::make_shared<AnimationClip>("Exellent", true);
    // A position track sets the whole local position, so the keys include the body's resting
    // height of 0.55. The rise to 0.8 is 0.25, or 0.18 m at the default size. The legs hang from
    // Model, not Body, and stay where they are.
    excellent->AddVector3Track("Model/Body", TrackProperty::LocalPosition,
                               {{0, {0, 0.55f, 0}}, {0.25f, {0, 0.8f, 0}}, {0.5f, {0, 0.55f, 0}}});
    // The arm hangs down from its shoulder pivot, so a turn of 150 degrees about z lifts the hand
    // above the shoulder and outwards. The left and right signs are opposite to mirror the pose.
    excellent->AddVector3Track("Model/Body/ArmL", TrackProperty::LocalEuler,
                               {{0, {0, 0, -150}}, {0.25f, {0, 0, -170}}, {0.5f, {0, 0, -150}}});
    excellent->AddVector3Track("Model/Body/ArmR", TrackProperty::LocalEuler,
                               {{0, {0, 0, 150}}, {0.25f, {0, 0, 170}}, {0.5f, {0, 0, 150}}});
    auto good = std::make_shared<AnimationClip>("Good", true);
    good->AddVector3Track("Model/Body/Head", TrackProperty::LocalEuler,
                          {{0, {0, 0, 0}}, {0.3f, {18, 0, 0}}, {0.6f, {0, 0, 0}}});
    good->AddVector3Track("Model/Body/ArmR", TrackProperty::LocalEuler,
                          {{0, {0, 0, 60}}, {0.3f, {0, 0, 80}}, {0.6f, {0, 0, 60}}});
    auto bad = std::make_shared<AnimationClip>("Bad", true);
    bad->AddVector3Track("Model/Body", TrackProperty::LocalEuler,
                         {{0, {14, 0, 0}}, {0.8f, {18, 0, 0}}, {1.6f, {14, 0, 0}}});
    bad->AddVector3Track("Model/Body/Head", TrackProperty::LocalEuler,
                         {{0, {0, -20, 0}}, {0.4f, {0, 20, 0}}, {0.8f, {0, -20, 0}}});
    auto c = std::make_shared<engine::AnimatorController>("Customer");
    c->AddState("idle", idle);
    c->AddState("Exellent", excellent);
    c->AddState("Good", good);
    c->AddState("Bad", bad);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// A person is about 1.25 m tall so that the speech cloud, 1.48 m above the
// feet, floats just over the head.
void BuildPerson(GameObject& root, const CustomerLook& look, bool vip, float size = 0.72f) {
  const Shapes& s = shapes();
  // The size lives on an inner object: the stage sets the root's scale to 1.
  GameObject* model = GameObject::Create("Model", &root);
  model->transform().SetLocalScale({size, size, size});
  GameObject* body = GameObject::Create("Body", model);
  // Body's origin is at hip height, so swaying or leaning turns the torso, arms and head about the
  // hips while the legs stay planted. The top of the face is at 0.55 + 0.88 + 0.2 = 1.63, which at
  // size 0.72 is about 1.17 m before hair or headgear.
  body->transform().SetLocalPosition({0, 0.55f, 0});
  Part(model, "LegL", s.capsule, look.trousers, {-0.12f, 0.3f, 0}, {0.16f, 0.3f, 0.16f});
  Part(model, "LegR", s.capsule, look.trousers, {0.12f, 0.3f, 0}, {0.16f, 0.3f, 0.16f});
  Part(body, "Torso", s.box, look.shirt, {0, 0.35f, 0}, {0.5f, 0.55f, 0.3f});
  // An empty object at the shoulder serves as the joint. Sleeve and hand are placed below it, so
  // the clips swing the whole arm by turning this one object.
  GameObject* armL = GameObject::Create("ArmL", body);
  armL->transform().SetLocalPosition({-0.31f, 0.55f, 0});
  Part(armL, "Sleeve", s.capsule, look.shirt, {0, -0.2f, 0}, {0.12f, 0.22f, 0.12f});
  Part(armL, "Hand", s.sphere, look.skin, {0, -0.45f, 0}, {0.12f, 0.12f, 0.12f});
  GameObject* armR = GameObject::Create("ArmR", body);
  armR->transform().SetLocalPosition({0.31f, 0.55f, 0});
  Part(armR, "Sleeve", s.capsule, look.shirt, {0, -0.2f, 0}, {0.12f, 0.22f, 0.12f});
  Part(armR, "Hand", s.sphere, look.skin, {0, -0.45f, 0}, {0.12f, 0.12f, 0.12f});
  GameObject* head = GameObject::Create("Head", body);
  head->transform().SetLocalPosition({0, 0.88f, 0});
  Part(head, "Face", s.sphere, look.skin, {0, 0, 0}, {0.38f, 0.4f, 0.36f});
  Color eye = Color::Bytes(40, 30, 30);
  // The face looks along negative z: eyes, nose, visor, glasses and tie all have negative z
  // offsets.
  Part(head, "EyeL", s.sphere, eye, {-0.07f, 0.03f, -0.17f}, {0.05f, 0.06f, 0.03f});
  Part(head, "EyeR", s.sphere, eye, {0.07f, 0.03f, -0.17f}, {0.05f, 0.06f, 0.03f});
  Part(head, "Nose", s.sphere, look.skin * 0.92f, {0, -0.03f, -0.19f}, {0.05f, 0.05f, 0.05f});
  switch (look.hairStyle) {
    case 0:
      Part(head, "Hair", s.sphere, look.hair, {0, 0.09f, 0.02f}, {0.4f, 0.26f, 0.38f});
      break;
    case 1:
      Part(head, "Hair", s.sphere, look.hair, {0, 0.07f, 0.05f}, {0.42f, 0.32f, 0.4f});
      Part(head, "HairBack", s.box, look.hair, {0, -0.12f, 0.12f}, {0.38f, 0.36f, 0.14f});
      break;
    case 2:
      Part(head, "Hair", s.sphere, look.hair, {0, 0.08f, 0.03f}, {0.4f, 0.26f, 0.38f});
      Part(head, "Bun", s.sphere, look.hair, {0, 0.26f, 0.06f}, {0.18f, 0.18f, 0.18f});
      break;
    // Takes style 3 and any value without a case of its own. The cap uses a darker shirt colour,
    // and look.hair is not used.
    default:
      Part(head, "Cap", s.cylinder, look.shirt * 0.8f, {0, 0.16f, 0}, {0.4f, 0.12f, 0.4f});
      Part(head, "Visor", s.box, look.shirt * 0.8f, {0, 0.12f, -0.2f}, {0.3f, 0.03f, 0.16f});
  }
  if (look.glasses) {
    // The VIP gets one dark bar across both eyes, other people two round lenses.
    if (vip) {
      Part(head, "Glasses", s.box, Color::Bytes(20, 20, 24), {0, 0.03f, -0.18f},
           {0.3f, 0.07f, 0.03f});
    } else {
      Color frame = Color::Bytes(90, 60, 50);
      Part(head, "GlassL", s.cylinder, frame, {-0.075f, 0.03f, -0.185f}, {0.09f, 0.01f, 0.09f});
      Part(head, "GlassR", s.cylinder, frame, {0.075f, 0.03f, -0.185f}, {0.09f, 0.01f, 0.09f});
      // The lens cylinders are flat along y, so a quarter turn about x makes the discs face
      // forward. Part takes no rotation, hence the lookup by name afterwards.
      head->transform().Find("GlassL")->SetLocalEulerAngles({90, 0, 0});
      head->transform().Find("GlassR")->SetLocalEulerAngles({90, 0, 0});
    }
  }
  if (vip) {
    Color gold = Color::Bytes(255, 196, 40);
    Part(head, "Crown", s.cylinder, gold, {0, 0.25f, 0}, {0.26f, 0.12f, 0.26f});
    Part(body, "Tie", s.box, Color::Bytes(210, 40, 40), {0, 0.45f, -0.16f}, {0.08f, 0.32f, 0.02f});
    Part(body, "Badge", s.sphere, gold, {-0.14f, 0.52f, -0.16f}, {0.07f, 0.07f, 0.03f});
  }
  // The Animator sits on the root, directly above Model, because the track paths begin with
  // "Model/". Each guard is built on its own root and so gets its own Animator.
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(PersonController());
}

void BuildCloud(GameObject& root) {
  // Must precede the GetSprite call below, which looks up the cloud picture by name.
  RegisterUISprites();
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  // A sign over the customer's head, never in the way of a tap.
  canvas->receivesEvents = false;
  auto* rt = engine::ui::Layout::Require(&root);
  rt->SetSizeDelta({256, 128});
  // The pivot is the tail's tip (lower left of the picture), so the cloud
  // rises beside the head with its tail pointing down at it.
  rt->SetPivot({36.0f / 256, 4.0f / 128});
  // Turns canvas units into metres: 256 by 128 units become about 1.02 by 0.51 m.
  root.transform().SetLocalScale({0.004f, 0.004f, 0.004f});
  auto* image = root.AddComponent<engine::ui::Image>();
  image->sprite = engine::Resources::GetSprite(sprites::kCloud);
  image->raycastTarget = false;
  GameObject* label = engine::ui::Layout::CreateUIObject("Text", &root);
  engine::ui::Layout::Place(engine::ui::Layout::Require(label), {0.5f, 0.5f}, {0, 12}, {230, 80});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->text = "LEVEL 1";
  text->fontSize = 44;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->color = Color::Bytes(70, 50, 40);
  text->raycastTarget = false;
}

}  // namespace

// Numbering starts at 1, so path i belongs to CustomerLooks()[i]. Registration relies on this
// pairing.
std::vector<std::string> CustomerPaths() {
  std::vector<std::string> paths;
  for (size_t i = 0; i < CustomerLooks().size(); ++i)
    paths.push_back("Customers/Customer" + std::to_string(i + 1));
  return paths;
}

void RegisterCustomerTemplates() {
  // The cloud is registered last, so finding it means the whole set is already there. A template
  // added after it would still be registered on the first call, but this check would no longer
  // vouch for it.
  if (engine::Resources::LoadTemplate(kMsgCloudPath)) return;
  const auto paths = CustomerPaths();
  for (size_t i = 0; i < paths.size(); ++i) {
    CustomerLook look = CustomerLooks()[i];
    // The look is captured by value because the builder can run long after this loop variable is
    // gone.
    engine::Resources::RegisterTemplate(
        paths[i], [look](GameObject& root) { BuildPerson(root, look, false); });
  }
  engine::Resources::RegisterTemplate(kVipCustomerPath,
                                      [](GameObject& root) { BuildPerson(root, VipLook(), true); });
  engine::Resources::RegisterTemplate(kVipGuardsPath, [](GameObject& root) {
    // Two guards beside the VIP, each watching outwards. Side-on and level
    // with the VIP, they look the same when the stage turns the pair around.
    for (int side : {-1, 1}) {
      // For side -1 this gives GuardL at x = -0.75 turned by -90 degrees, and for side 1 the
      // mirror image. The size of 0.8 makes guards taller than the 0.72 default.
      GameObject* guard = GameObject::Create(side < 0 ? "GuardL" : "GuardR", &root);
      guard->transform().SetLocalPosition({0.75f * side, 0, 0});
      guard->transform().SetLocalEulerAngles({0, 90.0f * side, 0});
      BuildPerson(*guard, GuardLook(), false, 0.8f);
    }
  });
  engine::Resources::RegisterTemplate(kMsgCloudPath, BuildCloud);
}

GameObject* BuildCustomerSpot(GameObject* parent, bool startScreen) {
  // Ensures the templates exist before the LoadTemplate calls below.
  RegisterCustomerTemplates();
  // Every field of init is filled in before the matching EndBuild. Keep new assignments inside
  // this pair, and do not return between the two calls.
  engine::World::Current().BeginBuild();
  GameObject* spot = GameObject::Create("Customer", parent);
  auto* init = spot->AddComponent<initCustomer>();
  init->isSceneStartGame = startScreen;
  init->msgCloud = engine::Resources::LoadTemplate(kMsgCloudPath);
  // Follows path order, so index i in init->customers is the person with look i.
  for (const auto& path : CustomerPaths())
    init->customers.push_back(engine::Resources::LoadTemplate(path));
  init->VipCustomer = engine::Resources::LoadTemplate(kVipCustomerPath);
  init->VipGuards = engine::Resources::LoadTemplate(kVipGuardsPath);
  engine::World::Current().EndBuild();
  return spot;
}

}  // namespace ember::content
