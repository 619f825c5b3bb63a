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

constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kInk = Color::Bytes(60, 45, 35);

template <typename F>
std::function<void()> Call(WashingUpDebug* stepper, F f) {
  engine::Ref<WashingUpDebug> ref(stepper);
  return [ref, f] {
    if (ref) (ref.get()->*f)();
  };
}

void BuildStepper(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("WashingUpDebug", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* stepper = root->AddComponent<WashingUpDebug>();

  // Child 0: the button that opens the dialog, clear of the mini-game's own buttons.
  kit::ButtonWithLabel(root, "ButtonDebug", sprites::kButtonBlue, {1, 1}, {-40, -420}, {300, 100},
                       "LEVELS", 44, Call(stepper, &WashingUpDebug::showDebug));

  // Child 1: the dialog.
  GameObject* dialog =
      kit::Picture(root, "DebugDialog", sprites::kPanelCream, kCentre, {0, 0}, {900, 1000})
          ->gameObject();
  dialog->SetActive(false);
  std::string title = "WASHING-UP LEVEL " + std::to_string(WashingUpScene::CurrentWashingUpLevel());
  kit::Label(dialog, "Title", title, 52, {0.5f, 1}, {0, -70}, {820, 90}, kInk, false);
  auto* close = kit::ButtonWithLabel(dialog, "ButtonClose", sprites::kButtonOrange, {1, 1},
                                     {-70, -70}, {100, 100}, "", 0,
                                     Call(stepper, &WashingUpDebug::closeDebug));
  kit::Picture(close->gameObject(), "Icon", sprites::kIconClose, kCentre, {0, 4}, {70, 70})
      ->raycastTarget = false;

  struct Row {
    const char* name;
    const char* label;
    void (WashingUpDebug::*action)();
    Vector2 position;
  };
  const Row rows[] = {
      {"ButtonPrev", "< PREV", &WashingUpDebug::prevLevel, {-210, 230}},
      {"ButtonNext", "NEXT >", &WashingUpDebug::nextLevel, {210, 230}},
      {"ButtonReset", "REPLAY", &WashingUpDebug::resetLevel, {-210, 90}},
      {"ButtonClear", "LEVEL 1", &WashingUpDebug::clearGameData, {210, 90}},
  };
  for (const Row& row : rows)
    kit::ButtonWithLabel(dialog, row.name, sprites::kButtonWhite, kCentre, row.position,
                         {380, 110}, row.label, 44, Call(stepper, row.action));

  auto* box = kit::Picture(dialog, "LevelField", sprites::kWhite, kCentre, {-120, -80}, {500, 110});
  auto* text =
      kit::Label(box->gameObject(), "Text", "", 48, kCentre, {0, 0}, {460, 100}, kInk, false);
  auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
  field->textComponent = text;
  engine::Ref<WashingUpDebug> ref(stepper);
  engine::Ref<engine::ui::InputField> fieldRef(field);
  kit::ButtonWithLabel(dialog, "ButtonGo", sprites::kButtonGreen, kCentre, {260, -80}, {220, 110},
                       "GO", 48, [ref, fieldRef] {
                         if (ref && fieldRef) ref->selectLevel(fieldRef->text());
                       });
  kit::ButtonWithLabel(dialog, "ButtonBack", sprites::kButtonOrange, kCentre, {0, -300},
                       {500, 120}, "BACK TO START", 44, [] { Global::LoadScene("StartScene"); });
}

void BuildWashingUpDebugScene() {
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
