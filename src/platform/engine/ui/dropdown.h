// A choice among text options: a click opens a list of them below the widget
// (over everything else); picking one sets the value, a click elsewhere closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;  // shows the chosen option
  UIEvent<int> onValueChanged;
  float itemHeight = 60;  // canvas units per row of the open list
  int itemFontSize = 30;

  int value() const { return value_; }
  // Sets the chosen index (clamped to the options) and calls onValueChanged if it changed.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();  // the caption shows the chosen option

  bool isExpanded() const { return static_cast<bool>(list_); }
  // Opens the list: rows named "Item 0", "Item 1", ... under "Dropdown List".
  void Show();
  void Hide();
  GameObject* list() const { return list_.get(); }

  void OnPointerClick(const PointerEventData& eventData) override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  int Clamp(int index) const;
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine::ui
