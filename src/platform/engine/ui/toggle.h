// An on/off switch, optionally one of a group where only one is on.
#pragma once

#include <vector>

#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark, shown while on

  bool isOn() const { return isOn_; }
  // Changes the state and, when it changed, calls onValueChanged.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& eventData) override;
  void Awake() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  // false: clicking the one that is on keeps it on

  // Turns the others off when `toggle` comes on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
