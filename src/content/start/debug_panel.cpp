/*
 * Builds the tuning panel as a tree of UI objects and hands the parts to a UIDebug component,
 * whose methods the mode, close, OK and cancel buttons call. BuildDebugPanel creates the main
 * dialog, with a note on remote values and a paged list of local ones, and then the text and edit
 * panels beside it. ValuePages makes a row for each listed ValueLinked entry and keeps the page
 * state in its button callbacks.
 */
#include "content/start/debug_panel.h"

#include <memory>
#include <vector>

#include "content/sprites/sprite_names.h"
#include "content/ui/ui_kit.h"
#include "debug/ui_button_data_config.h"
#include "debug/ui_debug.h"
#include "debug/washing_up_debug.h"
#include "flow/global.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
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
// Rows are 104 px apart, so the last of 14 has the offset -20 - 13 * 104 = -1372 in a dialog 1700
// px high. A larger number brings the rows closer to the page buttons at the bottom.
constexpr int kPerPage = 14;
const Color kInk = Color::Bytes(60, 45, 35);

// Builds a white box with an empty label inside and links that label to the input field as its
// text component. The label is 40 px narrower than the box, which leaves a margin at the sides.
engine::ui::InputField* Field(GameObject* parent, const std::string& name, Vector2 position) {
  auto* box = kit::Picture(parent, name, sprites::kWhite, kCentre, position, {900, 110});
  auto* text =
      kit::Label(box->gameObject(), "Text", "", 48, kCentre, {0, 0}, {860, 100}, kInk, false);
  auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
  field->textComponent = text;
  return field;
}

void ValuePages(GameObject* values, UIDebug* panel) {
  // The page list and the current index are shared pointers, because both page buttons use them
  // after this function has returned and must see the same page.
  auto pages = std::make_shared<std::vector<engine::Ref<GameObject>>>();
  auto shown = std::make_shared<int>(0);
  int count = static_cast<int>(ValueLinked::Count);
  // Starts at 1, so the enum's entry 0 gets no row, and Count is the end mark.
  for (int i = 1; i < count; ++i) {
    // Entry 14 gets slot 13, the last on the first page; entry 15 gets slot 0 and opens a new one.
    int slot = (i - 1) % kPerPage;
    if (slot == 0) {
      GameObject* page = Layout::CreateUIObject("Page" + std::to_string(pages->size()), values);
      Layout::Stretch(Layout::Require(page));
      // Asked before push_back, so the list is empty just for the first page and the others start
      // hidden.
      page->SetActive(pages->empty());
      pages->push_back(page);
    }
    auto value = static_cast<ValueLinked>(i);
    std::string name(ValueLinkedName(value));
    // The kit's caption is left empty and the callback null; the row gets its own left-aligned
    // label below, and UIButtonDataConfig records which value it stands for.
    auto* button =
        kit::ButtonWithLabel(pages->back().get(), "Value_" + name, sprites::kButtonWhite, {0.5f, 1},
                             {0, -20.0f - 104 * slot}, {1180, 96}, "", 0, nullptr);
    auto* label = kit::Label(button->gameObject(), "Label", name, 34, kCentre, {0, 4}, {1140, 90},
                             kInk, false);
    label->alignment = engine::ui::TextAnchor::MiddleLeft;
    button->gameObject()->AddComponent<UIButtonDataConfig>()->valueLinked = value;
  }
  // Makes a callback that hides the current page, moves by the given step and shows the new one.
  // Adding n keeps the index from going negative: with 3 pages, back from page 0 is (0 - 1 + 3) %
  // 3 = 2.
  auto turn = [pages, shown](int by) {
    return [pages, shown, by] {
      int n = static_cast<int>(pages->size());
      (*pages)[*shown]->SetActive(false);
      *shown = (*shown + by + n) % n;
      (*pages)[*shown]->SetActive(true);
    };
  };
  kit::ButtonWithLabel(values, "ButtonDebugPrev", sprites::kButtonBlue, {0.5f, 0}, {-300, 10},
                       {380, 110}, "< PAGE", 44, turn(-1));
  kit::ButtonWithLabel(values, "ButtonDebugNext", sprites::kButtonBlue, {0.5f, 0}, {300, 10},
                       {380, 110}, "PAGE >", 44, turn(1));
  (void)panel;
}

}  // namespace

GameObject* BuildDebugPanel(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("UIDebug", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* panel = root->AddComponent<UIDebug>();
  kit::Fill(root, "Backdrop", sprites::kWhite, Color(0, 0, 0, 0.6f));

  GameObject* main =
      kit::Picture(root, "MainDialog", sprites::kPanelCream, kCentre, {0, 0}, {1260, 2000})
          ->gameObject();
  panel->MainDialog = main;
  kit::Label(main, "Title", "TUNING", 64, {0.5f, 1}, {0, -20}, {800, 100}, kInk, false);
  auto* mode = kit::ButtonWithLabel(main, "ButtonConfigMode", sprites::kButtonOrange, {0.5f, 1},
                                    {-120, -140}, {760, 170}, "Using Remote Data", 48,
                                    kit::Bind(panel, &UIDebug::ToggleDataConfigMode));
  // Takes the caption as the button's first child, so nothing may be inserted before it.
  panel->ConfigModeBtnText = mode->gameObject()->GetChild(0)->GetComponent<engine::ui::Text>();
  auto* close =
      kit::ButtonWithLabel(main, "ButtonDebugClose", sprites::kButtonOrange, {1, 1}, {-30, -30},
                           {170, 170}, "", 0, kit::Bind(panel, &UIDebug::Close));
  // The icon lies over the button and must not catch the taps meant for it.
  kit::Picture(close->gameObject(), "Icon", sprites::kIconClose, kCentre, {0, 4}, {76, 76})
      ->raycastTarget = false;

  GameObject* config = Layout::CreateUIObject("ConfigDialog", main);
  Layout::Place(Layout::Require(config), {0.5f, 0}, {0, 20}, {1220, 1700});
  panel->ConfigDialog = config;
  // The version text and the scene button are children of this note, so they move and hide
  // together with it.
  auto* note = kit::Label(config, "RemoteNote",
                          "The game plays with the remote values. Tap the mode button to edit "
                          "the local ones.",
                          46, kCentre, {0, 200}, {1000, 400}, kInk, false);
  note->horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  auto* version = kit::Label(note->gameObject(), "RemoteVersion", "", 40, kCentre, {0, -330},
                             {1100, 200}, kInk, false);
  version->horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  panel->RemoteVersionText = version;
  // The stand-alone washing-up scene with its level stepper.
  kit::ButtonWithLabel(note->gameObject(), "ButtonWashingUpScene", sprites::kButtonBlue, kCentre,
                       {0, -640}, {700, 170}, "WASHING-UP SCENE", 48,
                       [] { Global::LoadScene(WashingUpDebug::kScene); });
  // Stretched over the same dialog area that holds the remote note.
  GameObject* values = Layout::CreateUIObject("LocalValues", config);
  Layout::Stretch(Layout::Require(values));
  ValuePages(values, panel);

  // A child of the root and not of the main dialog, as is the edit panel, so hiding the main
  // dialog does not hide them.
  GameObject* text = Layout::CreateUIObject("TextPanel", root);
  Layout::Place(Layout::Require(text), kCentre, {0, 0}, {1000, 300});
  Field(text, "TP_InputField", {0, 0});
  panel->TextPanel = text;

  GameObject* edit =
      kit::Picture(root, "EdittPanel", sprites::kPanel, kCentre, {0, 0}, {1040, 420})->gameObject();
  Field(edit, "EditField", {0, 80});
  kit::ButtonWithLabel(edit, "ButtonEditOk", sprites::kButtonGreen, kCentre, {-220, -100},
                       {380, 120}, "OK", 50, kit::Bind(panel, &UIDebug::EdittPanelConfirm));
  kit::ButtonWithLabel(edit, "ButtonEditCancel", sprites::kButtonWhite, kCentre, {220, -100},
                       {380, 120}, "CANCEL", 50, kit::Bind(panel, &UIDebug::EdittPanelCancel));
  panel->EdittPanel = edit;
  return root;
}

}  // namespace ember::content
