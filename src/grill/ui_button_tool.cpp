#include "grill/ui_button_tool.h"

namespace ember {

std::string_view ButtonTypeName(ButtonType type) {
  switch (type) {
    case ButtonType::PlayArea:
      return "PlayArea";
    case ButtonType::None:
      break;
  }
  return "None";
}

void UIButtonTool::OnPointerDown(const engine::ui::PointerEventData&) {
  Send("MouseDown");
}

void UIButtonTool::OnPointerUp(const engine::ui::PointerEventData&) {
  Send("MouseUp");
}

void UIButtonTool::Send(std::string_view suffix) {
  if (!OnClick) return;
  std::string message = std::string(ButtonTypeName(buttonType)) + std::string(suffix);
  // Collected first: a receiver may change the hierarchy while it handles the message.
  for (auto* receiver : OnClick->GetComponentsInChildren<IToolMessageReceiver>()) {
    receiver->OnToolMessage(message);
  }
}

}  // namespace ember
