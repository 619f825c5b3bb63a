/*
 * Holds a field's text and changes it by two routes, SetText from code and ProcessTyping from a
 * frame of input. Both filter through Accepts and the limit, and on a change update the visuals
 * before onValueChanged fires. Focus is kept in step with the EventSystem's selected object, and
 * losing it raises onEndEdit.
 */
#include "platform/engine/ui/input_field.h"

#include <cctype>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/text.h"

namespace engine::ui {

bool InputField::Accepts(ContentType type, const std::string& current, char c) {
  // The character tests need a non-negative value, and a plain char holding a UTF-8 byte may be
  // negative.
  auto ch = static_cast<unsigned char>(c);
  switch (type) {
    case ContentType::Standard:
      return std::isprint(ch) || ch >= 0x80;  // printable ASCII and UTF-8 bytes
    case ContentType::IntegerNumber:
      return std::isdigit(ch) || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
      if (std::isdigit(ch)) return true;
      if (c == '-') return current.empty();
      if (c == '.') return current.find('.') == std::string::npos;
      return false;
  }
  return false;
}

// Refused characters are skipped and the copy goes on, so "-1a2" becomes "-12" for IntegerNumber.
void InputField::SetText(std::string value) {
  std::string filtered;
  for (char c : value) {
    if (characterLimit > 0 && static_cast<int>(filtered.size()) >= characterLimit) break;
    if (Accepts(contentType, filtered, c)) filtered.push_back(c);
  }
  if (filtered == text_) return;
  text_ = std::move(filtered);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callbacks, so a nested call returns at the check above and onEndEdit is not
  // raised twice.
  focused_ = false;
  if (EventSystem* es = EventSystem::current();
      es && es->currentSelectedGameObject() == gameObject())
    es->SetSelectedGameObject(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping(const InputState& input) {
  if (!focused_) return;
  const std::string& typed = input.inputString();
  bool sawBackspace = false, sawReturn = false;
  // Edits go to a copy, so several keys in one frame raise at most one onValueChanged, and a
  // letter followed by its backspace raises none.
  std::string next = text_;
  for (char c : typed) {
    if (c == '\b') {
      sawBackspace = true;
      if (!next.empty()) next.pop_back();
    } else if (c == '\n' || c == '\r') {
      sawReturn = true;
      break;
    } else if ((characterLimit <= 0 || static_cast<int>(next.size()) < characterLimit) &&
               Accepts(contentType, next, c)) {
      next.push_back(c);
    }
  }
  // Keys count when the backend sent them as keys rather than as characters.
  if (!sawBackspace && input.GetKeyDown(KeyCode::Backspace) && !next.empty()) next.pop_back();
  if (input.GetKeyDown(KeyCode::Return)) sawReturn = true;
  if (next != text_) {
    text_ = std::move(next);
    Refresh();
    onValueChanged.Invoke(text_);
  }
  // Comes after the change is reported, so onValueChanged precedes onEndEdit.
  if (sawReturn) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
  ActivateInputField();
}

// Sets the visuals even if the text never changed, as an empty field needs its placeholder.
void InputField::Start() {
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine::ui
