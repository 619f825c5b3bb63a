// Knife sharpening: press at the right of the screen, wait for the knife to
// settle on the stone, stroke left across most of a full stroke, lift, and
// again, until the bar is full; then take the reward panel.
#include "autoplay/bot.h"
#include "autoplay/strategy.h"

#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/image.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kStrokeSpeed = 12.0f;  // pixels per frame
constexpr float kStart = 0.85f;        // stroke from here (share of the width) ...
constexpr float kEnd = 0.25f;          // ... to here: inside one full stroke
constexpr float kHeight = 0.3f;        // finger height, share of the screen

class KnifeSharpeningStrategy : public Strategy {
 public:
  std::string_view name() const override { return "knife_sharpening"; }

  bool Claims(Hand& hand) override {
    if (CurrentProcessType() != static_cast<int>(ProcessType::Knifesharpening)) return false;
    process_ = CurrentProcessObject(hand.world());
    return process_ != nullptr;
  }

  void Play(Hand& hand) override {
    float w = static_cast<float>(hand.world().screen().width);
    float h = static_cast<float>(hand.world().screen().height);
    if (!hand.down()) {
      if (!hand.tapReady()) return;
      if (!BarShowing()) {
        // Sharp: the reward panel.
        if (hand.options().watchResultAdvert && hand.TapButton("ButtonWatchAds")) return;
        hand.TapButton("ButtonClaim");
        return;
      }
      Vector2 at(w * kStart, h * kHeight);
      if (!NothingAbove(at)) return;
      hand.Press(at);
      landed_ = false;
      still_ = 0;
      last_ = KnifeOnScreen();
      return;
    }
    if (!landed_) {
      // The knife comes down onto the stone; strokes count once it is there.
      Vector2 now = KnifeOnScreen();
      still_ = glm::length(now - last_) < 0.5f ? still_ + 1 : 0;
      last_ = now;
      landed_ = still_ >= 2;
      return;
    }
    if (hand.finger().x <= w * kEnd + 1 || !BarShowing()) {
      hand.Release();
      return;
    }
    hand.MoveToward(Vector2(w * kEnd, hand.finger().y), kStrokeSpeed);
  }

 private:
  bool BarShowing() const {
    GameObject* bar = process_->Find("MiniGameUICanvas/PRBarGroup");
    if (!bar) bar = FindNamed(*process_, "PRBarGroup");
    return bar && bar->activeInHierarchy();
  }

  static GameObject* FindNamed(GameObject& root, std::string_view name) {
    for (auto& child : root.children()) {
      if (child->name() == name) return child.get();
      if (GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
  }

  Vector2 KnifeOnScreen() const {
    GameObject* holder = process_->Find("KnifeHolder");
    auto* cam = process_->GetComponentInChildren<engine::Camera>();
    Vector2 out(0);
    if (holder && cam && !holder->children().empty())
      WorldToScreen(*cam, holder->children().back()->transform().position(), out);
    return out;
  }

  GameObject* process_ = nullptr;
  bool landed_ = false;
  int still_ = 0;
  Vector2 last_{0};
};

}  // namespace

std::unique_ptr<Strategy> MakeKnifeSharpeningStrategy() {
  return std::make_unique<KnifeSharpeningStrategy>();
}

}  // namespace autoplay
