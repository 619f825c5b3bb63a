// Forwards presses on a UI area to game objects. The grill stage's full-screen
// play area behind the heads-up display carries one: a press there (not on a
// button) is the player's grilling or seasoning touch, delivered to the stage as
// "PlayAreaMouseDown" and "PlayAreaMouseUp".
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/ui/pointer_events.h"

namespace ember {

enum class ButtonType { None = 0, PlayArea = 1 };

std::string_view ButtonTypeName(ButtonType type);

// A component that takes the forwarded messages; one that does not know a
// message ignores it.
class IToolMessageReceiver {
 public:
  virtual ~IToolMessageReceiver() = default;
  virtual void OnToolMessage(std::string_view message) = 0;
};

class UIButtonTool : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
 public:
  ButtonType buttonType = ButtonType::None;
  engine::Ref<engine::GameObject> OnClick;  // receives the messages, with all objects below it

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

 private:
  void Send(std::string_view suffix);
};

}  // namespace ember
