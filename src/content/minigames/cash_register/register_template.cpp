/*
 * Assembles the cash-register scene in code and leaves its parts in the fields of one CashRegister
 * component. RegisterCashRegisterContent hands BuildRegister to the template registry; given a
 * root object, BuildRegister adds the component first, then builds the camera, scenery, drawer,
 * counter spots, customer and canvas and stores what the component needs as it goes. The small
 * builders above it either return the object they made or, like BuildScreen, write straight into
 * the till. The layer is set at the very end, once the whole tree exists.
 */
#include "content/minigames/cash_register/register_template.h"

#include "content/customers/customer_models.h"
#include "content/minigames/cash_register/register_models.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/ui/ui_build.h"
#include "content/ui/ui_kit.h"
#include "flow/process_manager.h"
#include "minigames/cash_register/cash.h"
#include "minigames/cash_register/cash_register.h"
#include "minigames/common/exclusive_camera.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/tween/tween_shortcuts.h"
#include "platform/engine/ui/ui.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace kit = ui_kit;
namespace reg = cash_register;

namespace {

const Color kInk = Color::Bytes(70, 55, 45);
const Color kDisplay = Color::Bytes(44, 58, 50);
const Color kDigits = Color::Bytes(170, 240, 180);
const Color kOwed = Color::Bytes(255, 214, 90);

// One line of the register's screen: what it is on the left, the amount on the right.
engine::ui::Text* ScreenLine(GameObject* screen, const char* caption, const char* name, float y,
                             int size, Color color) {
  // The caption hangs from the left edge and the amount from the right, so both keep their 40 unit
  // margin whatever the text length. Captions get three quarters of the amount's size in whole
  // numbers: 62 gives 46, 76 gives 57.
  kit::Label(screen, std::string(name) + "Caption", caption, size * 3 / 4, {0, 0.5f}, {40, y},
             {340, 100}, Color::Bytes(150, 190, 160), false)
      ->alignment = engine::ui::TextAnchor::MiddleLeft;
  auto* value = kit::Label(screen, name, "$0", size, {1, 0.5f}, {-40, y}, {360, 110}, color, false);
  value->alignment = engine::ui::TextAnchor::MiddleRight;
  return value;
}

// Fills the till's three label pointers, so the till must already exist. The heights are measured
// from the middle of the display, which is 244 high and so reaches from -122 to 122; the rule at
// -30 parts the bill and paid lines from the larger change line.
void BuildScreen(GameObject* canvas, CashRegister& till) {
  auto* card = kit::Picture(canvas, "RegisterScreen", sprites::kPanelCream, {0.5f, 1}, {0, -335},
                            {800, 300});
  card->raycastTarget = false;
  auto* display = kit::Picture(card->gameObject(), "Display", sprites::kPanel, {0.5f, 0.5f}, {0, 0},
                               {744, 244}, kDisplay);
  display->raycastTarget = false;
  GameObject* d = display->gameObject();
  till.LabelTotal = ScreenLine(d, "BILL", "LabelTotal", 82, 62, kDigits);
  till.LabelPaid = ScreenLine(d, "PAID", "LabelPaid", 14, 62, kDigits);
  auto* rule = kit::Picture(d, "Rule", sprites::kWhite, {0.5f, 0.5f}, {0, -30}, {700, 4},
                            Color::Bytes(120, 160, 130));
  rule->raycastTarget = false;
  till.LabelChange = ScreenLine(d, "CHANGE", "LabelChange", -78, 76, kOwed);
}

// The group is stretched over the canvas, so the card and the finger, both anchored to its bottom
// edge, keep their distance from the bottom of the screen. Returning the group lets the till treat
// card and finger as one object.
GameObject* BuildHint(GameObject* canvas) {
  GameObject* hint = engine::ui::Layout::CreateUIObject("CashRegisterGroup", canvas);
  engine::ui::Layout::Stretch(engine::ui::Layout::Require(hint));
  auto* pill = kit::Picture(hint, "HintCard", sprites::kPanelDark, {0.5f, 0}, {0, 820}, {820, 130});
  pill->raycastTarget = false;
  kit::Label(pill->gameObject(), "HintText", "Tap the cash to give the change!", 50, {0.5f, 0.5f},
             {0, 4}, {800, 110});
  auto* finger =
      kit::Picture(hint, "GuideFinger", sprites::kFinger, {0.5f, 0}, {60, 420}, {130, 165});
  finger->raycastTarget = false;
  // A press and lift over the drawer, again and again.
  engine::DOLocalMoveY(finger->transform(), finger->transform().localPosition().y + 50, 0.45f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
  return hint;
}

GameObject* BuildResult(GameObject* canvas) {
  return kit::SuccessCaption(canvas, "CashRegisterResult", "PERFECT CHANGE!");
}

GameObject* BuildConfetti(GameObject* root) {
  GameObject* vfx = GameObject::Create("VFX_Clear", root);
  vfx->transform().SetLocalPosition({reg::kCentreX, reg::kCounterTop + 0.1f, 2.1f});
  // Turns the object's forward axis to point straight up.
  vfx->transform().SetLocalEulerAngles({-90, 0, 0});
  ParticleLook look = ConfettiLook(0.45f);
  look.playOnAwake = true;  // bursts when the success display shows it
  AddParticles(vfx, look);
  // Left inactive because the look plays on awake: the burst has to wait until the object is
  // switched on.
  vfx->SetActive(false);
  return vfx;
}

void BuildRegister(GameObject& root) {
  // Sprites, customers and cash are registered before anything below looks them up by name or
  // path.
  RegisterUISprites();
  RegisterCustomerTemplates();
  reg::RegisterCashTemplates();
  auto* till = root.AddComponent<CashRegister>();

  GameObject* camObject = GameObject::Create("RegisterCamera", &root);
  camObject->transform().SetLocalPosition(reg::kCameraPosition);
  camObject->transform().SetLocalEulerAngles(reg::kCameraEuler);
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = reg::kCameraFieldOfView;
  cam->depth = 1;  // over the grill stage's camera
  // A mask with a single bit: this camera draws nothing outside the register's layer, which is why
  // the whole tree is moved to that layer at the end.
  cam->cullingMask = 1u << reg::kRegisterLayer;
  cam->backgroundColor = Color::Bytes(52, 40, 36);
  camObject->AddComponent<MiniGame::ExclusiveCamera>();
  till->cam = cam;

  GameObject* scenery = GameObject::Create("Scenery", &root);
  reg::BuildRoom(scenery);
  reg::BuildDrawer(scenery);

  // The drawer's pieces: the larger notes in the back row; the smallest note
  // and the coins, in their cups, in front.
  GameObject* drawer = GameObject::Create("Drawer", &root);
  // Counters for the next free place in the back row and the next coin cup. The first four notes
  // met take columns -1.5, -0.5, 0.5 and 1.5 from the centre, and a further note goes to the front
  // spot. The order of FaceValues therefore decides the layout, and kCoinCupX needs an entry for
  // every coin.
  int back = 0, cup = 0;
  for (int value : reg::FaceValues()) {
    GameObject* stack = GameObject::Create("Tray_" + std::to_string(value), drawer);
    reg::BuildTrayStack(*stack, value);
    // Comes to 0.058 above the drawer floor; the coins use the same sum with their own numbers and
    // sit at 0.076.
    const float noteTop = reg::kDrawerFloor + 0.01f + 4 * 0.012f;
    Vector3 at =
        reg::IsCoin(value) ? Vector3(reg::kCentreX + reg::kCoinCupX[cup++],
                                     reg::kDrawerFloor + 0.02f + 4 * 0.014f, reg::kCoinRowZ)
        : back < 4
            ? Vector3(reg::kCentreX + (back++ - 1.5f) * reg::kCompartment, noteTop, reg::kNoteRowZ)
            : Vector3(reg::kCentreX + reg::kFrontNoteX, noteTop, reg::kCoinRowZ);
    stack->transform().SetLocalPosition(at);
    // Both lists grow once per face value, so an index means the same value in CashesTray and in
    // Cashes.
    till->CashesTray.emplace_back(stack);
    till->Cashes.push_back({engine::Resources::LoadTemplate(reg::CashPath(value)), value});
  }

  // The counter spots, nearest row first, left to right.
  GameObject* points = GameObject::Create("Points", &root);
  // Runs on across both rows, so the near row holds Point1 to Point4 and the far row Point5 to
  // Point8. Within a row the columns lie at -1.5, -0.5, 0.5 and 1.5 spacings, which centres the
  // four on kCentreX.
  int n = 0;
  for (float z : {reg::kSpotRowNear, reg::kSpotRowFar})
    for (int c = 0; c < 4; ++c) {
      GameObject* spot = GameObject::Create("Point" + std::to_string(++n), points);
      spot->transform().SetLocalPosition({reg::kCentreX + (c - 1.5f) * reg::kSpotColumn,
                                          reg::kCounterTop + 0.014f + reg::kNoteSize.y, z});
    }
  till->Points = points;

  GameObject* customer = GameObject::Create("_Customer", &root);
  customer->transform().SetLocalPosition(reg::kCustomerSpot);
  till->_Customer = customer;
  for (const std::string& path : CustomerPaths())
    till->Customers.push_back(engine::Resources::LoadTemplate(path));
  till->VipCustomer = engine::Resources::LoadTemplate(kVipCustomerPath);
  till->VipGuards = engine::Resources::LoadTemplate(kVipGuardsPath);

  till->VFX_Clear = BuildConfetti(&root);

  GameObject* canvas = UiCanvas(&root, "RegisterCanvas", 6);
  BuildScreen(canvas, *till);
  till->CashRegisterGroup = BuildHint(canvas);
  till->CashRegisterResult = BuildResult(canvas);

  // Has to stay last: it reaches the objects that exist now, and a part added after it would keep
  // its own layer and be missed by the register's camera.
  root.SetLayerRecursively(reg::kRegisterLayer);
}

}  // namespace

void RegisterCashRegisterContent() {
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kCashRegisterPath),
                                      BuildRegister);
}

}  // namespace ember::content
