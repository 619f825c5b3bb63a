// The customer's speech cloud: shows a line at once, or holds a line for a
// while, during which later lines wait and only the last one is shown.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace engine::ui {
class Text;
}

namespace ember {

class msgCloud : public engine::Component {
 public:
  static inline engine::Ref<msgCloud> instance;

  engine::Ref<engine::ui::Text> text;   // the line in the cloud
  std::string order = "Medium \u2665";  // what the customer asked for
  std::string nextMessage;              // the line waiting for a hold to end
  bool isDelay = false;                 // a held line is showing

  // Shows or hides the visible part (first child).
  void setActive(bool active);
  // Shows the line now, or after the running hold (the last line wins).
  void setMessage(const std::string& message);
  // Shows the line now and holds it for `seconds`; ignored during a hold.
  void setDelayMessage(const std::string& message, float seconds);

  const std::string& shownText() const;

  void Awake() override;
  void OnDisable() override;

 private:
  engine::Task Hold(float seconds);
  void Show(const std::string& message);
};

}  // namespace ember
