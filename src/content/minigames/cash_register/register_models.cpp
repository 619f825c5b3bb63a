#include "content/minigames/cash_register/register_models.h"

#include "content/models/model_kit.h"
#include "content/ui/ui_kit.h"
#include "minigames/cash_register/cash.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_ops.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content::cash_register {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;
namespace kit = ui_kit;

namespace {

struct PieceLook {
  Color body;   // the note's paper or the coin's metal
  Color inlay;  // the lighter field of a note, the inner disc of a coin
  Color ink;    // the printed value
};

// Each value has its own colour, so a glance tells the notes apart.
PieceLook LookOf(int value) {
  switch (value) {
    case 100:
      return {Color::Bytes(92, 168, 132), Color::Bytes(196, 232, 206), Color::Bytes(30, 80, 60)};
    case 50:
      return {Color::Bytes(232, 128, 104), Color::Bytes(252, 214, 196), Color::Bytes(120, 40, 30)};
    case 20:
      return {Color::Bytes(104, 150, 220), Color::Bytes(206, 224, 250), Color::Bytes(30, 60, 120)};
    case 10:
      return {Color::Bytes(240, 176, 80), Color::Bytes(254, 232, 184), Color::Bytes(120, 70, 20)};
    case 5:
      return {Color::Bytes(176, 140, 214), Color::Bytes(232, 218, 248), Color::Bytes(80, 50, 120)};
    case 2:
      return {Color::Bytes(196, 200, 206), Color::Bytes(236, 190, 80), Color::Bytes(90, 70, 30)};
    default:
      return {Color::Bytes(236, 186, 72), Color::Bytes(248, 210, 110), Color::Bytes(110, 70, 20)};
  }
}

// The printed value, lying on the piece's face (a flat world-space label).
void ValueLabel(GameObject* parent, int value, Vector3 at, float width, int fontSize, Color ink) {
  GameObject* label = GameObject::Create("ValueLabel", parent);
  label->transform().SetLocalPosition(at);
  label->transform().SetLocalEulerAngles({90, 0, 0});
  constexpr float kUnitsPerMetre = 600;
  label->transform().SetLocalScale(Vector3(1 / kUnitsPerMetre));
  auto* canvas = label->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  canvas->receivesEvents = false;
  engine::ui::Layout::Require(label)->SetSizeDelta({width * kUnitsPerMetre, 0.1f * kUnitsPerMetre});
  kit::Label(label, "Text", std::to_string(value), fontSize, {0.5f, 0.5f}, {0, 0},
             {width * kUnitsPerMetre, 0.1f * kUnitsPerMetre}, ink, false);
}

// One part of a model merged into a single mesh: its shape, its colour
// (carried in the vertices) and where it goes in the model.
struct Tinted {
  Mesh mesh;
  Color color;
  Matrix4x4 place{1.0f};
};

Matrix4x4 At(Vector3 position, Vector3 euler = Vector3(0)) {
  return glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(engine::Euler(euler));
}

// The parts as one mesh and one material: one draw for what would be many.
GameObject* AddMerged(GameObject* parent, const std::string& name, std::vector<Tinted> parts,
                      engine::ShaderKind kind = engine::ShaderKind::Lit) {
  std::vector<engine::MeshOps::Part> list;
  for (Tinted& t : parts) {
    t.mesh.colors.assign(t.mesh.vertices.size(), t.color);
    list.push_back({&t.mesh, t.place, 0});
  }
  return AddPart(parent, name, engine::MeshOps::Merge(list), Mat(name, Color::White(), kind));
}

// A banknote, its face at the origin of `at`.
void AddNote(std::vector<Tinted>& parts, const PieceLook& look, const Matrix4x4& at) {
  parts.push_back({Meshes::Box(kNoteSize, Flat()), look.body, at * At({0, -kNoteSize.y / 2, 0})});
  parts.push_back({Meshes::Box({kNoteSize.x * 0.84f, 0.002f, kNoteSize.z * 0.7f}, Flat()),
                   look.inlay, at * At({0, 0.001f, 0})});
  parts.push_back({Meshes::Cylinder(0.032f, 0.003f, 12, true, Flat()), look.body * 0.85f,
                   at * At({-0.075f, 0.003f, 0})});
}

constexpr float kCoinThickness = 0.014f;

void AddCoin(std::vector<Tinted>& parts, const PieceLook& look, const Matrix4x4& at) {
  parts.push_back({Meshes::Cylinder(kCoinRadius, kCoinThickness, 16, true, Flat()), look.body,
                   at * At({0, -kCoinThickness / 2, 0})});
  parts.push_back({Meshes::Cylinder(kCoinRadius * 0.72f, 0.003f, 16, true, Flat()), look.inlay,
                   at * At({0, 0.001f, 0})});
}

// The printed value on a piece whose face is at height `top`.
void PrintValue(GameObject* piece, int value, float top) {
  const PieceLook look = LookOf(value);
  if (IsCoin(value))
    ValueLabel(piece, value, {0, top + 0.004f, 0}, 0.1f, 46, look.ink);
  else
    ValueLabel(piece, value, {0.03f, top + 0.0035f, 0}, 0.16f, 52, look.ink);
}

void MakeTappable(GameObject& root, int value, Vector3 hitSize, Vector3 hitCentre) {
  root.SetTag("Cash");
  root.AddComponent<Cash>()->Value = value;
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(hitSize);
  box->SetCenter(hitCentre);
}

}  // namespace

const std::vector<int>& FaceValues() {
  static const std::vector<int> values = {100, 50, 20, 10, 5, 2, 1};
  return values;
}

bool IsCoin(int value) {
  return value < 5;
}

std::string CashPath(int value) {
  return "CashRegister/Cash_" + std::to_string(value);
}

void BuildCashPiece(GameObject& root, int value) {
  std::vector<Tinted> parts;
  if (IsCoin(value)) {
    AddCoin(parts, LookOf(value), At({0, 0, 0}));
    MakeTappable(root, value, {kCoinRadius * 2.2f, 0.05f, kCoinRadius * 2.2f}, {0, 0, 0});
  } else {
    AddNote(parts, LookOf(value), At({0, 0, 0}));
    MakeTappable(root, value, {kNoteSize.x, 0.05f, kNoteSize.z}, {0, 0, 0});
  }
  AddMerged(&root, IsCoin(value) ? "Coin" : "Note", std::move(parts));
  PrintValue(&root, value, 0);
  root.SetLayerRecursively(kRegisterLayer);
}

void BuildTrayStack(GameObject& root, int value) {
  // The root sits on the top piece, where a copy starts its flight; the
  // pieces below it lie a little askew, as counted-in cash does.
  std::vector<Tinted> parts;
  const PieceLook look = LookOf(value);
  if (IsCoin(value)) {
    const Vector3 offsets[] = {{0.012f, 0, -0.008f}, {-0.01f, 0, 0.006f}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
      AddCoin(parts, look, At(offsets[i] + Vector3(0, -kCoinThickness * (3 - i), 0)));
    MakeTappable(root, value, {0.24f, 0.08f, 0.24f}, {0, -0.02f, 0});
  } else {
    const float yaws[] = {-5, 4, -2, 1};
    for (int i = 0; i < 4; ++i)
      AddNote(parts, look, At({0, -kNoteSize.y * (3 - i), 0}, {0, yaws[i], 0}));
    MakeTappable(root, value, {kCompartment - 0.02f, 0.08f, 0.36f}, {0, -0.02f, 0});
  }
  AddMerged(&root, "Stack", std::move(parts));
  PrintValue(&root, value, 0);
  root.SetLayerRecursively(kRegisterLayer);
}

void RegisterCashTemplates() {
  for (int value : FaceValues())
    engine::Resources::RegisterTemplate(CashPath(value),
                                        [value](GameObject& root) { BuildCashPiece(root, value); });
}

void BuildRoom(GameObject* parent) {
  std::vector<Tinted> parts;
  auto add = [&](Mesh mesh, Color color, Vector3 position, Vector3 euler = Vector3(0)) {
    parts.push_back({std::move(mesh), color, At(position, euler)});
  };
  add(Meshes::Box({8, 0.1f, 9}, Flat()), palette::Tile, {kCentreX, -0.05f, 2.5f});
  add(Meshes::Box({8, 4, 0.2f}, Flat()), Color::Bytes(246, 222, 178), {kCentreX, 2, 4.4f});
  add(Meshes::Box({8, 0.9f, 0.06f}, Flat()), palette::Wood, {kCentreX, 0.45f, 4.28f});
  add(Meshes::Box({8, 0.06f, 0.1f}, Flat()), palette::WoodDark, {kCentreX, 0.92f, 4.25f});
  // The menu board behind the customer, chalk lines for dishes.
  const Vector3 board{kCentreX + 0.9f, 1.75f, 4.25f};
  add(Meshes::Box({1.5f, 0.8f, 0.05f}, Flat()), Color::Bytes(48, 70, 58), board);
  add(Meshes::Box({1.6f, 0.9f, 0.03f}, Flat()), palette::WoodDark, board + Vector3(0, 0, 0.02f));
  for (int i = 0; i < 4; ++i)
    add(Meshes::Box({i % 2 ? 0.9f : 1.1f, 0.04f, 0.01f}, Flat()), Color::Bytes(236, 232, 220),
        board + Vector3(i % 2 ? -0.15f : -0.05f, 0.25f - i * 0.16f, -0.03f));
  // The counter: a wooden top over a panelled front.
  const float width = 2.8f, depth = kCounterBack - kCounterFront;
  const float middle = (kCounterFront + kCounterBack) / 2;
  add(Meshes::Box({width - 0.1f, kCounterTop - 0.06f, depth - 0.1f}, Flat()), palette::WoodDark,
      {kCentreX, (kCounterTop - 0.06f) / 2, middle});
  add(Meshes::Box({width, 0.06f, depth}, Flat()), palette::Wood,
      {kCentreX, kCounterTop - 0.03f, middle});
  // The change mat, with a faint mark for each spot a piece can lie on.
  const Color felt = Color::Bytes(70, 128, 96);
  add(Meshes::RoundedBox({1.42f, 0.012f, 0.8f}, 0.05f, 2, Flat()), felt,
      {kCentreX, kCounterTop + 0.006f, (kSpotRowNear + kSpotRowFar) / 2});
  for (float z : {kSpotRowNear, kSpotRowFar})
    for (int c = 0; c < 4; ++c)
      add(Meshes::Box({kNoteSize.x + 0.01f, 0.002f, kNoteSize.z + 0.02f}, Flat()), felt * 1.12f,
          {kCentreX + (c - 1.5f) * kSpotColumn, kCounterTop + 0.013f, z});
  // The register itself at the counter's far right, its screen turned to the cashier.
  const Matrix4x4 till = At({kCentreX + 1.0f, kCounterTop, 2.15f}, {0, -12, 0});
  const Color cream = Color::Bytes(238, 226, 200);
  auto addTill = [&](Mesh mesh, Color color, Vector3 position, Vector3 euler = Vector3(0)) {
    parts.push_back({std::move(mesh), color, till * At(position, euler)});
  };
  addTill(Meshes::RoundedBox({0.55f, 0.22f, 0.5f}, 0.04f, 2, Flat()), cream, {0, 0.11f, 0});
  addTill(Meshes::Box({0.42f, 0.03f, 0.22f}, Flat()), Color::Bytes(70, 64, 60), {0, 0.235f, -0.1f},
          {-12, 0, 0});
  addTill(Meshes::Box({0.08f, 0.22f, 0.08f}, Flat()), cream, {0, 0.33f, 0.14f});
  addTill(Meshes::Box({0.36f, 0.16f, 0.05f}, Flat()), Color::Bytes(50, 60, 56), {0, 0.48f, 0.12f},
          {-15, 0, 0});
  AddMerged(parent, "Room", std::move(parts));
  // Its lit screen, unshaded so it glows.
  std::vector<Tinted> glow;
  glow.push_back({Meshes::Box({0.3f, 0.1f, 0.01f}, Flat()), Color::Bytes(150, 230, 170),
                  till * At({0, 0.48f, 0.09f}, {-15, 0, 0})});
  AddMerged(parent, "RegisterGlow", std::move(glow), engine::ShaderKind::Unlit);
}

void BuildDrawer(GameObject* parent) {
  const float width = kDrawerHalfWidth * 2, depth = kDrawerBack - kDrawerFront;
  const float middle = (kDrawerFront + kDrawerBack) / 2;
  const Color metal = palette::IronEdge, tray = Color::Bytes(86, 82, 80), divider = palette::Steel;
  std::vector<Tinted> parts;
  auto add = [&](Mesh mesh, Color color, Vector3 position, Vector3 euler = Vector3(0)) {
    parts.push_back({std::move(mesh), color, At(position, euler)});
  };
  add(Meshes::Box({width + 0.06f, 0.04f, depth}, Flat()), metal,
      {kCentreX, kDrawerFloor - 0.02f, middle});
  add(Meshes::Box({width, 0.01f, depth - 0.04f}, Flat()), tray,
      {kCentreX, kDrawerFloor + 0.005f, middle});
  for (int side : {-1, 1})
    add(Meshes::Box({0.03f, 0.1f, depth}, Flat()), metal,
        {kCentreX + side * (kDrawerHalfWidth + 0.015f), kDrawerFloor + 0.05f, middle});
  // The drawer's front, facing the cashier, with a brass keyhole.
  add(Meshes::Box({width + 0.1f, 0.16f, 0.04f}, Flat()), Color::Bytes(226, 212, 184),
      {kCentreX, kDrawerFloor + 0.02f, kDrawerFront - 0.02f});
  add(Meshes::Cylinder(0.02f, 0.01f, 10, true, Flat()), Color::Bytes(220, 170, 60),
      {kCentreX, kDrawerFloor + 0.03f, kDrawerFront - 0.045f}, {90, 0, 0});
  // Dividers: between the rows, between the back row's notes, and between
  // the front row's note and its coin cups.
  const float rowSplit = (kNoteRowZ + kCoinRowZ) / 2 - 0.01f;
  add(Meshes::Box({width, 0.06f, 0.015f}, Flat()), divider,
      {kCentreX, kDrawerFloor + 0.03f, rowSplit});
  for (int i = 1; i < 4; ++i)
    add(Meshes::Box({0.012f, 0.05f, kDrawerBack - rowSplit}, Flat()), divider,
        {kCentreX + (i - 2) * kCompartment, kDrawerFloor + 0.025f, (rowSplit + kDrawerBack) / 2});
  add(Meshes::Box({0.012f, 0.05f, rowSplit - kDrawerFront}, Flat()), divider,
      {kCentreX + 0.02f, kDrawerFloor + 0.025f, (rowSplit + kDrawerFront) / 2});
  // The coin cups: a shallow round dish for each coin.
  for (float x : kCoinCupX)
    add(Meshes::Cylinder(0.11f, 0.02f, 16, true, Flat()), tray,
        {kCentreX + x, kDrawerFloor + 0.01f, kCoinRowZ});
  AddMerged(parent, "DrawerBox", std::move(parts));
}

}  // namespace ember::content::cash_register
