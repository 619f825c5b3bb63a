/*
 * Caches a label's translation until its text or the translator changes, and maps anchors to
 * pivots.
 */
#include "platform/engine/ui/text.h"

namespace engine::ui {

namespace {
Text::Translator translator;
int translatorVersion = 0;
}  // namespace

void Text::SetTranslator(Translator t) {
  translator = std::move(t);
  ++translatorVersion;
}

const std::string& Text::shown() const {
  if (!translator) return text;
  if (shownVersion_ != translatorVersion || shownFrom_ != text) {
    shownFrom_ = text;
    shown_ = translator(text);
    shownVersion_ = translatorVersion;
  }
  return shown_;
}

Vector2 Text::AlignmentPivot(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  float x = (i % 3) * 0.5f;
  // Rows run from the top: LowerCenter is 7, giving x = 0.5 and y = 0.
  float y = 1.0f - (i / 3) * 0.5f;
  return {x, y};
}

}  // namespace engine::ui
