/*
 * Switches toggles on and off and keeps those of a group exclusive. A click or setter goes through
 * Set, which stores the new state, lets the group turn the others off or refuse, and only then
 * updates the check mark and calls the listeners.
 */
#include "platform/engine/ui/toggle.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine::ui {

void Toggle::Awake() {
  if (group_) group_->Register(this);
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->Unregister(this);
  group_.Reset(group);
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before the group is asked, because AnyTogglesOn must see the new state. With A on and B
  // clicked, B already counts as on, so the group lets A go off.
  isOn_ = on;
  if (group_ && group_->isActiveAndEnabled() && isActiveAndEnabled()) {
    // A group that must keep one on turns this one back on when it was the last.
    if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
      isOn_ = true;
      group_->NotifyToggleOn(this, notify);
    }
  }
  if (isOn_ != on) return;  // refused: it stays on
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Listeners called from this loop may join or leave the group, so it walks a copy.
  auto copy = toggles_;
  for (auto& t : copy) {
    if (!t || t.get() == toggle || !t->isOn()) continue;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

}  // namespace engine::ui
