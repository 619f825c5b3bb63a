// A one-line text entry: a click focuses it, typed characters are appended,
// Backspace removes the last, Return (or a click elsewhere) ends the edit.
#pragma once

#include <string>

#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {
class InputState;
}

namespace engine::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;    // 0: no limit
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (filtered by the content type) and calls onValueChanged if it changed.
  void SetText(std::string value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();    // takes the keyboard
  void DeactivateInputField();  // ends the edit: onEndEdit with the text

  // Applies one frame of typing; called by the event system while focused.
  void ProcessTyping(const InputState& input);
  // Whether a character may go at the end of `current` under this content type.
  static bool Accepts(ContentType type, const std::string& current, char c);

  void OnPointerClick(const PointerEventData& eventData) override;
  void Start() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
