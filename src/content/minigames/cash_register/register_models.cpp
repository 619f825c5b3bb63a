#include "content/minigames/cash_register/register_models.h"

#include "content/grill/grill_models.h"
#include "content/start/ui_kit.h"
#include "minigames/cash_register/cash.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content::cash_register {

using engine::Color;
using engine::GameObject;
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

// One banknote's looks under `parent`, its face at `lift` above the parent.
void NoteBody(GameObject* parent, int value, float lift, float yaw, bool printed) {
  const PieceLook look = LookOf(value);
  GameObject* note = GameObject::Create("Note", parent);
  note->transform().SetLocalPosition({0, lift, 0});
  note->transform().SetLocalEulerAngles({0, yaw, 0});
  AddPart(note, "Paper", Meshes::Box(kNoteSize, Flat()), Mat("NotePaper", look.body),
          {0, -kNoteSize.y / 2, 0});
  AddPart(note, "Inlay", Meshes::Box({kNoteSize.x * 0.84f, 0.002f, kNoteSize.z * 0.7f}, Flat()),
          Mat("NoteInlay", look.inlay), {0, 0.001f, 0});
  AddPart(note, "Seal", Meshes::Cylinder(0.032f, 0.003f, 12, true, Flat()),
          Mat("NoteSeal", look.body * 0.85f), {-0.075f, 0.003f, 0});
  if (printed) ValueLabel(note, value, {0.03f, 0.0035f, 0}, 0.16f, 52, look.ink);
}

void CoinBody(GameObject* parent, int value, float lift, bool printed) {
  const PieceLook look = LookOf(value);
  GameObject* coin = GameObject::Create("Coin", parent);
  coin->transform().SetLocalPosition({0, lift, 0});
  constexpr float kThickness = 0.014f;
  AddPart(coin, "Rim", Meshes::Cylinder(kCoinRadius, kThickness, 16, true, Flat()),
          Mat("CoinRim", look.body), {0, -kThickness / 2, 0});
  AddPart(coin, "Face", Meshes::Cylinder(kCoinRadius * 0.72f, 0.003f, 16, true, Flat()),
          Mat("CoinFace", look.inlay), {0, 0.001f, 0});
  if (printed) ValueLabel(coin, value, {0, 0.004f, 0}, 0.1f, 46, look.ink);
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
  if (IsCoin(value)) {
    CoinBody(&root, value, 0, true);
    MakeTappable(root, value, {kCoinRadius * 2.2f, 0.05f, kCoinRadius * 2.2f}, {0, 0, 0});
  } else {
    NoteBody(&root, value, 0, 0, true);
    MakeTappable(root, value, {kNoteSize.x, 0.05f, kNoteSize.z}, {0, 0, 0});
  }
  root.SetLayerRecursively(kRegisterLayer);
}

void BuildTrayStack(GameObject& root, int value) {
  // The root sits on the top piece, where a copy starts its flight; the
  // pieces below it lie a little askew, as counted-in cash does.
  if (IsCoin(value)) {
    constexpr float kStep = 0.014f;
    for (int i = 0; i < 4; ++i) CoinBody(&root, value, -kStep * (3 - i), i == 3);
    GameObject* coins[4];
    for (int i = 0; i < 4; ++i) coins[i] = root.GetChild(i);
    coins[0]->transform().SetLocalPosition({0.012f, -kStep * 3, -0.008f});
    coins[1]->transform().SetLocalPosition({-0.01f, -kStep * 2, 0.006f});
    MakeTappable(root, value, {0.24f, 0.08f, 0.24f}, {0, -0.02f, 0});
  } else {
    constexpr float kStep = 0.012f;
    const float yaws[] = {-5, 4, -2, 1};
    for (int i = 0; i < 4; ++i) NoteBody(&root, value, -kStep * (3 - i), yaws[i], i == 3);
    MakeTappable(root, value, {kCompartment - 0.02f, 0.08f, 0.36f}, {0, -0.02f, 0});
  }
  root.SetLayerRecursively(kRegisterLayer);
}

void RegisterCashTemplates() {
  for (int value : FaceValues())
    engine::Resources::RegisterTemplate(CashPath(value),
                                        [value](GameObject& root) { BuildCashPiece(root, value); });
}

void BuildRoom(GameObject* parent) {
  const Color wall = Color::Bytes(246, 222, 178);
  AddPart(parent, "Floor", Meshes::Box({8, 0.1f, 9}, Flat()), Mat("Floor", palette::Tile),
          {kCentreX, -0.05f, 2.5f});
  AddPart(parent, "BackWall", Meshes::Box({8, 4, 0.2f}, Flat()), Mat("BackWall", wall),
          {kCentreX, 2, 4.4f});
  AddPart(parent, "Wainscot", Meshes::Box({8, 0.9f, 0.06f}, Flat()), Mat("Wainscot", palette::Wood),
          {kCentreX, 0.45f, 4.28f});
  AddPart(parent, "WainscotRail", Meshes::Box({8, 0.06f, 0.1f}, Flat()),
          Mat("WainscotRail", palette::WoodDark), {kCentreX, 0.92f, 4.25f});
  // The menu board behind the customer, chalk lines for dishes.
  GameObject* board =
      AddPart(parent, "MenuBoard", Meshes::Box({1.5f, 0.8f, 0.05f}, Flat()),
              Mat("MenuBoard", Color::Bytes(48, 70, 58)), {kCentreX + 0.9f, 1.75f, 4.25f});
  AddPart(board, "Frame", Meshes::Box({1.6f, 0.9f, 0.03f}, Flat()),
          Mat("MenuFrame", palette::WoodDark), {0, 0, 0.02f});
  for (int i = 0; i < 4; ++i)
    AddPart(board, "Chalk" + std::to_string(i),
            Meshes::Box({i % 2 ? 0.9f : 1.1f, 0.04f, 0.01f}, Flat()),
            Mat("Chalk", Color::Bytes(236, 232, 220)),
            {i % 2 ? -0.15f : -0.05f, 0.25f - i * 0.16f, -0.03f});
  // The counter: a wooden top over a panelled front.
  const float width = 2.8f, depth = kCounterBack - kCounterFront;
  const float middle = (kCounterFront + kCounterBack) / 2;
  AddPart(parent, "CounterBody",
          Meshes::Box({width - 0.1f, kCounterTop - 0.06f, depth - 0.1f}, Flat()),
          Mat("CounterBody", palette::WoodDark), {kCentreX, (kCounterTop - 0.06f) / 2, middle});
  AddPart(parent, "CounterTop", Meshes::Box({width, 0.06f, depth}, Flat()),
          Mat("CounterTop", palette::Wood), {kCentreX, kCounterTop - 0.03f, middle});
  // The change mat, with a faint mark for each spot a piece can lie on.
  const Color felt = Color::Bytes(70, 128, 96);
  AddPart(parent, "ChangeMat", Meshes::RoundedBox({1.42f, 0.012f, 0.8f}, 0.05f, 2, Flat()),
          Mat("ChangeMat", felt),
          {kCentreX, kCounterTop + 0.006f, (kSpotRowNear + kSpotRowFar) / 2});
  for (float z : {kSpotRowNear, kSpotRowFar})
    for (int c = 0; c < 4; ++c)
      AddPart(parent, "SpotMark",
              Meshes::Box({kNoteSize.x + 0.01f, 0.002f, kNoteSize.z + 0.02f}, Flat()),
              Mat("SpotMark", felt * 1.12f),
              {kCentreX + (c - 1.5f) * kSpotColumn, kCounterTop + 0.013f, z});

  // The register itself at the counter's far right, its screen turned to the cashier.
  GameObject* till = GameObject::Create("Register", parent);
  till->transform().SetLocalPosition({kCentreX + 1.0f, kCounterTop, 2.15f});
  till->transform().SetLocalEulerAngles({0, -12, 0});
  const Color cream = Color::Bytes(238, 226, 200);
  AddPart(till, "Body", Meshes::RoundedBox({0.55f, 0.22f, 0.5f}, 0.04f, 2, Flat()),
          Mat("TillBody", cream), {0, 0.11f, 0});
  AddPart(till, "Keys", Meshes::Box({0.42f, 0.03f, 0.22f}, Flat()),
          Mat("TillKeys", Color::Bytes(70, 64, 60)), {0, 0.235f, -0.1f}, {-12, 0, 0});
  AddPart(till, "Neck", Meshes::Box({0.08f, 0.22f, 0.08f}, Flat()), Mat("TillNeck", cream),
          {0, 0.33f, 0.14f});
  AddPart(till, "Screen", Meshes::Box({0.36f, 0.16f, 0.05f}, Flat()),
          Mat("TillScreen", Color::Bytes(50, 60, 56)), {0, 0.48f, 0.12f}, {-15, 0, 0});
  AddPart(till, "Glow", Meshes::Box({0.3f, 0.1f, 0.01f}, Flat()),
          Mat("TillGlow", Color::Bytes(150, 230, 170), engine::ShaderKind::Unlit),
          {0, 0.48f, 0.09f}, {-15, 0, 0});
}

void BuildDrawer(GameObject* parent) {
  const float width = kDrawerHalfWidth * 2, depth = kDrawerBack - kDrawerFront;
  const float middle = (kDrawerFront + kDrawerBack) / 2;
  const auto metal = Mat("DrawerMetal", palette::IronEdge);
  const auto tray = Mat("DrawerTray", Color::Bytes(86, 82, 80));
  const auto divider = Mat("DrawerDivider", palette::Steel);
  AddPart(parent, "DrawerBase", Meshes::Box({width + 0.06f, 0.04f, depth}, Flat()), metal,
          {kCentreX, kDrawerFloor - 0.02f, middle});
  AddPart(parent, "DrawerTrays", Meshes::Box({width, 0.01f, depth - 0.04f}, Flat()), tray,
          {kCentreX, kDrawerFloor + 0.005f, middle});
  for (int side : {-1, 1})
    AddPart(parent, "DrawerSide", Meshes::Box({0.03f, 0.1f, depth}, Flat()), metal,
            {kCentreX + side * (kDrawerHalfWidth + 0.015f), kDrawerFloor + 0.05f, middle});
  // The drawer's front, facing the cashier, with a brass keyhole.
  AddPart(parent, "DrawerFront", Meshes::Box({width + 0.1f, 0.16f, 0.04f}, Flat()),
          Mat("DrawerFront", Color::Bytes(226, 212, 184)),
          {kCentreX, kDrawerFloor + 0.02f, kDrawerFront - 0.02f});
  AddPart(parent, "Keyhole", Meshes::Cylinder(0.02f, 0.01f, 10, true, Flat()),
          Mat("Keyhole", Color::Bytes(220, 170, 60)),
          {kCentreX, kDrawerFloor + 0.03f, kDrawerFront - 0.045f}, {90, 0, 0});
  // Dividers: between the rows, between the back row's notes, and between
  // the front row's note and its coin cups.
  const float rowSplit = (kNoteRowZ + kCoinRowZ) / 2 - 0.01f;
  AddPart(parent, "RowDivider", Meshes::Box({width, 0.06f, 0.015f}, Flat()), divider,
          {kCentreX, kDrawerFloor + 0.03f, rowSplit});
  for (int i = 1; i < 4; ++i)
    AddPart(
        parent, "NoteDivider", Meshes::Box({0.012f, 0.05f, kDrawerBack - rowSplit}, Flat()),
        divider,
        {kCentreX + (i - 2) * kCompartment, kDrawerFloor + 0.025f, (rowSplit + kDrawerBack) / 2});
  AddPart(parent, "CoinDivider", Meshes::Box({0.012f, 0.05f, rowSplit - kDrawerFront}, Flat()),
          divider, {kCentreX + 0.02f, kDrawerFloor + 0.025f, (rowSplit + kDrawerFront) / 2});
  // The coin cups: a shallow round dish for each coin.
  for (float x : kCoinCupX)
    AddPart(parent, "CoinCup", Meshes::Cylinder(0.11f, 0.02f, 16, true, Flat()), tray,
            {kCentreX + x, kDrawerFloor + 0.01f, kCoinRowZ});
}

}  // namespace ember::content::cash_register
