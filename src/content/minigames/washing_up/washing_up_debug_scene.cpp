/*
 * Builds a scene that runs the washing-up mini-game alone, with a level-stepping dialog over it.
 * Registration hands a builder to the scene manager under the name WashingUpDebug holds. When that
 * builder runs, it instantiates the process template, then makes a separate canvas for the
 * stepper. The buttons are bound to a single WashingUpDebug component on the stepper's root, apart
 * from the one that returns to the start scene.
 */
#include "content/minigames/washing_up/washing_up_debug_scene.h"

#include <string>

#include "content/sprites/sprite_names.h"
#include "content/ui/ui_build.h"
#include "content/ui/ui_kit.h"
#include "debug/washing_up_debug.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "minigames/washing_up/washing_up_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

using ui_kit::kCentre;
const Color kInk = Color::Bytes(60, 45, 35);

void BuildStepper(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("WashingUpDebug", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* stepper = root->AddComponent<WashingUpDebug>();

  // Child 0: the button that opens the dialog, clear of the mini-game's own buttons.
  kit::ButtonWithLabel(root, "ButtonDebug", sprites::kButtonBlue, {1, 1}, {-40, -420}, {320, 170},
                       "LEVELS", 52, kit::Bind(stepper, &WashingUpDebug::showDebug));

  // Child 1: the dialog, over a backdrop that keeps the play beneath from taps.
  GameObject* backdrop =
      kit::Fill(root, "DebugDialog", sprites::kWhite, Color(0, 0, 0, 0.6f))->gameObject();
  // The dialog starts hidden. Its contents are still built below, as children of the inactive
  // backdrop, so showing or hiding that one object covers the whole panel.
  backdrop->SetActive(false);
  GameObject* dialog =
      kit::Picture(backdrop, "Panel", sprites::kPanelCream, kCentre, {0, 0}, {960, 1400})
          ->gameObject();
  // The level number is read once, while the scene is being built, and fixed into the string
  // passed to the label.
  std::string title = "WASHING-UP LEVEL " + std::to_string(WashingUpScene::CurrentWashingUpLevel());
  kit::Label(dialog, "Title", title, 46, {0.5f, 1}, {-60, -110}, {640, 100}, kInk, false);
  auto* close =
      kit::ButtonWithLabel(dialog, "ButtonClose", sprites::kButtonOrange, {1, 1}, {-40, -40},
                           {170, 170}, "", 0, kit::Bind(stepper, &WashingUpDebug::closeDebug));
  // The icon lies on top of the button, so it must not take raycasts, or it would catch the tap
  // meant for the button.
  kit::Picture(close->gameObject(), "Icon", sprites::kIconClose, kCentre, {0, 4}, {110, 110})
      ->raycastTarget = false;

  struct Row {
    const char* name;
    const char* label;
    void (WashingUpDebug::*action)();
    Vector2 position;
  };
  // Column centres are 440 apart and buttons 400 wide, leaving a gap of 40; rows are 200 apart and
  // 170 tall, leaving 30. A wider label needs both numbers checked.
  const Row rows[] = {
      {"ButtonPrev", "< PREV", &WashingUpDebug::prevLevel, {-220, 330}},
      {"ButtonNext", "NEXT >", &WashingUpDebug::nextLevel, {220, 330}},
      {"ButtonReset", "REPLAY", &WashingUpDebug::resetLevel, {-220, 130}},
      {"ButtonClear", "LEVEL 1", &WashingUpDebug::clearGameData, {220, 130}},
  };
  for (const Row& row : rows)
    kit::ButtonWithLabel(dialog, row.name, sprites::kButtonWhite, kCentre, row.position, {400, 170},
                         row.label, 52, kit::Bind(stepper, row.action));

  auto* box = kit::Picture(dialog, "LevelField", sprites::kWhite, kCentre, {-130, -90}, {500, 170});
  auto* text =
      kit::Label(box->gameObject(), "Text", "", 48, kCentre, {0, 0}, {460, 150}, kInk, false);
  auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
  field->textComponent = text;
  // The click handler outlives this function, so it captures Refs by value and tests both before
  // reading the typed text.
  engine::Ref<WashingUpDebug> ref(stepper);
  engine::Ref<engine::ui::InputField> fieldRef(field);
  kit::ButtonWithLabel(dialog, "ButtonGo", sprites::kButtonGreen, kCentre, {280, -90}, {240, 170},
                       "GO", 52, [ref, fieldRef] {
                         if (ref && fieldRef) ref->selectLevel(fieldRef->text());
                       });
  kit::ButtonWithLabel(dialog, "ButtonBack", sprites::kButtonOrange, kCentre, {0, -380}, {600, 170},
                       "BACK TO START", 52, [] { Global::LoadScene("StartScene"); });
}

void BuildWashingUpDebugScene() {
  // Without the template the mini-game is skipped, but the canvas and stepper are still built, so
  // the level buttons and the way back remain.
  if (const engine::Template* process =
          engine::Resources::LoadTemplate(ProcessManager::kWashingUpPath))
    engine::Instantiate(process, engine::Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
  GameObject* canvas = UiCanvas(nullptr, "WashingUpDebugCanvas", 40);
  BuildStepper(canvas);
}

}  // namespace

void RegisterWashingUpDebugScene() {
  engine::SceneManager::RegisterScene(std::string(WashingUpDebug::kScene),
                                      BuildWashingUpDebugScene);
}

}  // namespace ember::content
