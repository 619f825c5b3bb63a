#include "grill/msg_cloud.h"

#include "platform/engine/ui/text.h"

namespace ember {

namespace {
const std::string kEmpty;
}

void msgCloud::Awake() {
  instance = this;
}

// Hiding the cloud's object stops the hold routine; end the hold with it, or
// every later line would wait for a hold that never ends.
void msgCloud::OnDisable() {
  if (!isDelay) return;
  isDelay = false;
  if (!nextMessage.empty()) Show(nextMessage);
}

void msgCloud::setActive(bool active) {
  if (auto* visible = gameObject()->GetChild(0)) visible->SetActive(active);
}

void msgCloud::Show(const std::string& message) {
  if (text) text->text = message;
}

const std::string& msgCloud::shownText() const {
  return text ? text->text : kEmpty;
}

void msgCloud::setMessage(const std::string& message) {
  if (isDelay) {
    nextMessage = message;
    return;
  }
  Show(message);
}

void msgCloud::setDelayMessage(const std::string& message, float seconds) {
  if (isDelay) return;
  isDelay = true;
  nextMessage.clear();
  Show(message);
  StartCoroutine(Hold(seconds));
}

engine::Task msgCloud::Hold(float seconds) {
  co_await engine::Seconds(seconds);
  isDelay = false;
  if (!nextMessage.empty()) Show(nextMessage);
}

}  // namespace ember
