/*
 * Keeps a chosen index in step with its caption and builds the open list on demand. Show creates
 * two objects under the root canvas, a click catcher and above it the list with one button per
 * option; their listeners lead back to SetValue and Hide. Hide destroys both, so each opening
 * reads the options afresh. The list reference doubles as the expanded state.
 */
#include "platform/engine/ui/dropdown.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/world.h"

namespace engine::ui {

namespace {
// Above every canvas the game uses, so the open list is never hidden.
constexpr int kListSortingOrder = 30000;
}  // namespace

int Dropdown::Clamp(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  index = Clamp(index);
  if (index == value_) return;
  value_ = index;
  RefreshShownValue();
  // Listeners run last, so they already see the new value and caption.
  onValueChanged.Invoke(value_);
}

// Refreshes the caption even when the index stays the same, which suits a caller that has just
// replaced the options.
void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // Clamped again because options is public and may have shrunk since value_ was set.
  captionText->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))];
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  RectTransform* own = GetComponent<RectTransform>();
  Canvas* canvas = own ? own->canvas() : nullptr;
  if (!canvas) return;
  Canvas* root = canvas->rootCanvas();
  GameObject* rootObject = root->gameObject();

  // A full-screen catcher under the list: a click on it closes the list.
  GameObject* blocker = Layout::CreateUIObject("Blocker", rootObject);
  // Both objects are nested canvases, so setting an order also makes them override sorting. One
  // below the list, the catcher gets only the clicks that miss the rows.
  blocker->AddComponent<Canvas>()->SetSortingOrder(kListSortingOrder - 1);
  Layout::Stretch(blocker->GetComponent<RectTransform>());
  blocker->AddComponent<Image>()->color = Color::Clear();
  // The listeners live on objects outside this widget's subtree, so they hold a Ref and test it in
  // case the dropdown is gone.
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  blocker_.Reset(blocker);

  // The list hangs from the widget's lower edge, as wide as the widget.
  Vector3 corners[4];
  own->GetWorldCorners(corners);
  Transform& rootTransform = rootObject->transform();
  // Taken into the root's local space, the corners give position and width in canvas units
  // whatever the widget's own nesting or scale.
  Vector3 lowerLeft = rootTransform.InverseTransformPoint(corners[0]);
  Vector3 lowerRight = rootTransform.InverseTransformPoint(corners[3]);
  float width = lowerRight.x - lowerLeft.x;
  GameObject* list = Layout::CreateUIObject("Dropdown List", rootObject);
  list->AddComponent<Canvas>()->SetSortingOrder(kListSortingOrder);
  // The pivot (0, 1) puts the list's top left corner on the widget's lower left; four options at a
  // height of 60 make it 240 high.
  Layout::Place(list->GetComponent<RectTransform>(), {0.5f, 0.5f}, {lowerLeft.x, lowerLeft.y},
                {width, itemHeight * static_cast<float>(options.size())}, Vector2(0, 1));
  list->AddComponent<Image>()->color = Color::White();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = Layout::CreateUIObject(Str("Item ", i), list);
    // Rows are placed downwards from the list's top edge: at a height of 60, row 2 starts at -120.
    Layout::Place(item->GetComponent<RectTransform>(), {0, 1}, {0, -itemHeight * i},
                  {width, itemHeight}, Vector2(0, 1));
    auto* background = item->AddComponent<Image>();
    background->color =
        static_cast<int>(i) == value_ ? Color::Bytes(220, 230, 255) : Color::White();
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (!self) return;
      self->SetValue(index);
      self->Hide();
    });
    auto* label = Layout::CreateUIObject("Text", item)->AddComponent<Text>();
    Layout::Stretch(label->rectTransform(), {16, 0}, {16, 0});
    label->text = options[i];
    label->fontSize = itemFontSize;
    label->alignment = TextAnchor::MiddleLeft;
    label->raycastTarget = false;
  }
  list_.Reset(list);
}

void Dropdown::Hide() {
  // Gone at the end of the frame; hidden at once so nothing more lands on them.
  for (Ref<GameObject>* part : {&list_, &blocker_}) {
    if (GameObject* go = part->get()) {
      go->SetActive(false);
      engine::Destroy(go);
    }
    // Cleared now, not when the objects are finally destroyed, so isExpanded() turns false at once
    // and Show() can build a new list.
    part->Reset();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The open list hangs under the root canvas, so disabling this widget would not hide it by
  // itself.
  Hide();
}

}  // namespace engine::ui
