// A label: text in a rectangle with a font size, alignment and line spacing, and
// the outline/shadow effects that go with it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ui/graphic.h"

namespace engine::ui {

// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";  // the renderer has this one face (and its bold)
  int fontSize = 14;                // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;  // shrink to fit between the two sizes below
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool supportRichText = false;

  Text() { color = Color::Bytes(50, 50, 50); }

  // 0..1 across and up: where in the rect the text block sits (MiddleCenter = 0.5, 0.5).
  static Vector2 AlignmentPivot(TextAnchor anchor);

  // What the player reads: `text` as the game's translator puts it (itself when
  // none is set). Code keeps writing and reading `text` in the game's own words.
  const std::string& shown() const;
  using Translator = std::function<std::string(const std::string&)>;
  static void SetTranslator(Translator translator);

 private:
  mutable std::string shownFrom_;  // the `text` that `shown_` was made from
  mutable std::string shown_;
  mutable int shownVersion_ = -1;  // the translator it was made with
};

// Draws the graphic again under itself, offset by effectDistance (canvas units).
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;  // the copy's alpha is multiplied by the graphic's
};

// A shadow in the four diagonal directions, as an outline around glyphs.
class Outline : public Shadow {};

}  // namespace engine::ui
