/*
 * Publishes itself as `instance` on Awake and hides the overlay on Start and OnDisable.
 */
#include "progression/ui_canvas.h"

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
  // The elements are hidden only if both are true; passing false shows them whatever the tuning
  // says.
  bool show = !(checkHide && DataConfig::Get_Burner_Disable_GameUIProcess());
  for (auto* element : {ButtonSetting.get(), CoinLabel.get(), ChestBonus.get()})
    if (element) element->SetActive(show);
}

}  // namespace ember
