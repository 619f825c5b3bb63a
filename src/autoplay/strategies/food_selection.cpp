// Food selection, played like a quick cook: tap the foods still lying on the
// tray, nearest the camera first, one tap at a time, then claim (or watch
// the advert) on the result panel.
#include <algorithm>
#include <vector>

#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "minigames/food_selection/food_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kTapGap = 24;  // frames between two taps: the food is off the tray by then

class FoodSelectionStrategy : public Strategy {
 public:
  std::string_view name() const override { return "food_selection"; }

  bool Claims(Hand& hand) override {
    return CurrentProcessType() == static_cast<int>(ProcessType::FoodSelection) &&
           CurrentProcessObject(hand.world());
  }

  void Play(Hand& hand) override {
    if (LiftOrWait(hand, wait_)) return;
    if (!hand.tapReady() || MaskShown()) return;
    if (hand.options().watchResultAdvert && hand.TapButton("ButtonWatchAds")) return;
    if (hand.TapButton("ButtonClaim")) return;
    GameObject* root = CurrentProcessObject(hand.world());
    auto* cam = root ? root->GetComponentInChildren<engine::Camera>() : nullptr;
    if (!cam) return;
    // The foods that still lie on the tray, short of the board.
    std::vector<std::pair<float, Vector2>> onTray;
    for (auto* food : root->GetComponentsInChildren<ember::FoodInfo>()) {
      engine::Vector3 at = food->transform().position();
      Vector2 screen;
      if (at.z > ember::FoodInfo::kPlayAreaEdgeZ - 0.3f || !WorldToScreen(*cam, at, screen))
        continue;
      if (!NothingAbove(screen)) continue;
      onTray.emplace_back(screen.y, screen);
    }
    if (onTray.empty()) return;
    std::sort(onTray.begin(), onTray.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    hand.Press(onTray.front().second);
    wait_ = kTapGap;
  }

 private:
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeFoodSelectionStrategy() {
  return std::make_unique<FoodSelectionStrategy>();
}

}  // namespace autoplay
