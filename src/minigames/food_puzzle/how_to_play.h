// The how-to-play caption over the fridge: three stacked text layers (main,
// outline, cast shadow) filled with the caption's text in the current language.
#pragma once

#include "platform/engine/engine.h"
#include "services/localize/localize.h"

namespace engine::ui {
class Text;
}

namespace ember::MiniGame {

class HowToPlayData : public Emberhall::Util::LocalizeDataBase {};
class HowToPlayLocalize : public Emberhall::Util::LocalizeBase {};

class HowToPlay : public engine::Component {
 public:
  struct HowToPlayText {
    engine::Ref<engine::ui::Text> MainText;
    engine::Ref<engine::ui::Text> OutlineText;
    engine::Ref<engine::ui::Text> CastShadowText;
  };

  HowToPlayText textA, textB;
  float castShadowDistance = 6;                   // canvas units right and down
  engine::Ref<HowToPlayLocalize> textANoneTime;   // the caption shown
  engine::Ref<HowToPlayLocalize> textATimeLimit;  // a timed variant (not shown)
  engine::Ref<HowToPlayLocalize> textBTimeLimit;
  engine::Vector2 initOffsetAMin{0, 0}, initOffsetAMax{0, 0};
  engine::Vector2 initOffsetBMin{0, 0}, initOffsetBMax{0, 0};
  engine::Vector2 offsetCastShadow{0, 0};

  void Awake() override;
  // Fills the caption for the current language (the same text timed or not).
  void SetText(bool isTimeLimit);
};

}  // namespace ember::MiniGame
