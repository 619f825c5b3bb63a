/*
 * Fills a layered caption from localized data and lines its layers up. Awake records the main
 * text's layout and must run before SetText, which restores that layout on all three layers and
 * then shifts the shadow.
 */
#include "minigames/food_puzzle/how_to_play.h"

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace ember::MiniGame {

namespace {

engine::ui::RectTransform* RectOf(const engine::Ref<engine::ui::Text>& text) {
  return text ? text->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void Apply(engine::ui::Text* text, const std::string& value, const std::string& font,
           const engine::MaterialPtr& look) {
  if (!text) return;
  text->text = value;
  text->font = font;
  if (look) text->color = look->color();
}

}  // namespace

void HowToPlay::Awake() {
  if (auto* a = RectOf(textA.MainText)) {
    initOffsetAMin = a->offsetMin();
    initOffsetAMax = a->offsetMax();
  }
  if (auto* b = RectOf(textB.MainText)) {
    initOffsetBMin = b->offsetMin();
    initOffsetBMax = b->offsetMax();
  }
  // Positive x and negative y put the shadow to the right and below.
  offsetCastShadow = engine::Vector2(castShadowDistance, -castShadowDistance);
}

void HowToPlay::SetText(bool /*isTimeLimit*/) {
  const Emberhall::Util::LocalizeDataBase* data =
      textANoneTime ? textANoneTime->GetLocalizeData(Emberhall::Util::LocalizeSetting::Language())
                    : nullptr;
  if (!data) return;  // no entry at all: the caption keeps what it shows
  // The two arrays run in step: main, outline, shadow. Each layer takes its colour from the
  // material at the same index.
  const engine::Ref<engine::ui::Text>* layers[] = {&textA.MainText, &textA.OutlineText,
                                                   &textA.CastShadowText};
  const engine::MaterialPtr* looks[] = {&data->MainMaterial(), &data->OutlineMaterial(),
                                        &data->CastShadowMaterial()};
  for (int i = 0; i < 3; ++i) {
    Apply(layers[i]->get(), data->UIText(), data->Font(), *looks[i]);
    if (auto* rect = RectOf(*layers[i])) {
      // The position is reset before the offsets are written, so the recorded offsets have the
      // last word on the layout.
      rect->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
      rect->SetOffsetMin(initOffsetAMin);
      rect->SetOffsetMax(initOffsetAMax);
    }
  }
  if (auto* shadow = RectOf(textA.CastShadowText)) {
    // Both corners move by the same amount, 6 and -6 by default, so the shadow shifts without
    // changing size. Starting from the offsets just restored keeps repeated calls from adding up.
    shadow->SetOffsetMin(shadow->offsetMin() + offsetCastShadow);
    shadow->SetOffsetMax(shadow->offsetMax() + offsetCastShadow);
  }
  // The second caption is blanked but keeps its colour, as a null material leaves it alone.
  for (auto* layer : {&textB.MainText, &textB.OutlineText, &textB.CastShadowText})
    Apply(layer->get(), "", data->Font(), nullptr);
}

}  // namespace ember::MiniGame
