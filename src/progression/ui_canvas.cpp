/*
 * Two inputs, the tuning choice and the count of covering displays, are kept apart and combined on
 * each change, so either can change without losing the other.
 */
#include "progression/ui_canvas.h"

#include <algorithm>

#include "config/data_config.h"

namespace ember {

void UICanvas::Awake() {
  instance = this;
}

void UICanvas::Start() {
  if (MaskOverlay) MaskOverlay->SetActive(false);
  UpdateGameUIProcess(true);
}

void UICanvas::OnDisable() {
  if (MaskOverlay) MaskOverlay->SetActive(false);
}

void UICanvas::UpdateGameUIProcess(bool checkHide) {
  shown_ = !(checkHide && DataConfig::Get_Burner_Disable_GameUIProcess());
  ApplyShown();
}

void UICanvas::AddCoveringDisplay(int change) {
  // Held at 0, so an unmatched -1 cannot cancel the next display's +1.
  covering_ = std::max(0, covering_ + change);
  ApplyShown();
}

void UICanvas::ApplyShown() {
  for (auto* element : {ButtonSetting.get(), CoinLabel.get(), ChestBonus.get()})
    if (element) element->SetActive(shown_ && covering_ == 0);
}

}  // namespace ember
