// Cutting food, played like a cook with a steady hand: hold the finger down
// so the knife chops, and sweep it slowly across the foods from right to
// left (the side a fresh cut leaves ready), back quickly, a band further
// along the board each time, until the bar is full; then claim (or watch
// the advert) on the result panel.
#include <algorithm>
#include <limits>

#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/knife.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/image.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kSlowStep = 1.0f;  // pixels a frame while cutting across
constexpr float kFastStep = 9.0f;  // pixels a frame going back
// Along the board, from the knife's handle end: where the blade's middle is,
// and how far it reaches.
constexpr float kBladeMiddle = 1.7f;
constexpr float kBladeReach = 2.9f;

class CuttingFoodStrategy : public Strategy {
 public:
  std::string_view name() const override { return "cutting_food"; }

  bool Claims(Hand& hand) override {
    return CurrentProcessType() == static_cast<int>(ProcessType::CuttingFood) &&
           CurrentProcessObject(hand.world());
  }

  void Play(Hand& hand) override {
    GameObject* root = CurrentProcessObject(hand.world());
    if (root != root_.get()) {
      root_ = root;
      leftward_ = true;
      band_ = 0;
      rescan_ = 0;
      knife_ = root->GetComponentInChildren<ember::MiniGame::CutFood::Knife>();
      cam_ = root->GetComponentInChildren<engine::Camera>();
    }
    auto* knife = knife_.get();
    auto* cam = cam_.get();
    if (!knife || !cam || !knife->SlicePoint()) return;
    if (BarFull(*root)) {
      if (hand.down()) {
        hand.Release();
        return;
      }
      if (!hand.tapReady() || MaskShown()) return;
      if (hand.options().watchResultAdvert && hand.TapButton("ButtonWatchAds")) return;
      hand.TapButton("ButtonClaim");
      return;
    }
    // Where the foods lie (looked at again every few frames: it changes
    // only a slice at a time).
    if (--rescan_ <= 0) {
      rescan_ = kRescanFrames;
      left_ = near_ = std::numeric_limits<float>::max();
      right_ = far_ = -left_;
      for (auto* food : root->GetComponentsInChildren<ember::MiniGame::CutFood::Food>()) {
        Vector3 at = food->transform().position();
        left_ = std::min(left_, at.x);
        right_ = std::max(right_, at.x);
        near_ = std::min(near_, at.z);
        far_ = std::max(far_, at.z);
      }
    }
    const float left = left_, right = right_, near = near_, far = far_;
    if (left > right) return;
    float w = static_cast<float>(hand.world().screen().width);
    float h = static_cast<float>(hand.world().screen().height);
    if (!hand.down()) {
      // Near the side the sweep starts from, at any screen size (470, 420 on 540 x 960).
      Vector2 at((leftward_ ? 470.0f : 70.0f) * w / 540.0f, 420.0f * h / 960.0f);
      if (MaskShown() || !NothingAbove(at)) return;
      hand.Press(at);
      return;
    }
    // The finger has run into the screen's edge: lift and take hold again
    // on the other side.
    Vector2 f = hand.finger();
    if (f.x <= 2 || f.x >= w - 2 || f.y <= 2 || f.y >= h - 2) {
      hand.Release();
      return;
    }
    // The blade reaches from a little past the handle to the tip: put its
    // reach over one band of the foods at a time.
    Vector3 pivot = knife->transform().position();
    float span = far - near;
    int bands = span > kBladeReach - 0.6f ? 2 : 1;
    float z = bands == 1 ? (near + far) / 2 - kBladeMiddle
                         : (band_ % 2 == 0 ? near - 0.6f : far + 0.6f - kBladeReach - 0.5f);
    float x = leftward_ ? left - 0.5f : right + 0.5f;
    Vector2 now, want;
    if (!WorldToScreen(*cam, pivot, now) || !WorldToScreen(*cam, Vector3(x, pivot.y, z), want))
      return;
    hand.MoveToward(f + (want - now), leftward_ ? kSlowStep : kFastStep);
    // The end of a sweep: past the foods, or the knife held at the end of its range.
    bool past = leftward_ ? pivot.x <= x + 0.05f : pivot.x >= x - 0.05f;
    stuck_ = std::abs(pivot.x - lastX_) < 1e-4f ? stuck_ + 1 : 0;
    lastX_ = pivot.x;
    if (past || stuck_ > 30) {
      if (!leftward_) ++band_;
      leftward_ = !leftward_;
      stuck_ = 0;
    }
  }

 private:
  // The cut bar, read off the screen.
  static bool BarFull(GameObject& root) {
    GameObject* bar = root.Find("MiniGameUICanvas/PRBarGroup/Bar");
    auto* image = bar ? bar->GetComponent<engine::ui::Image>() : nullptr;
    return image && image->fillAmount() >= 0.999f;
  }

  static constexpr int kRescanFrames = 20;
  int rescan_ = 0;
  float left_ = 0, right_ = 0, near_ = 0, far_ = 0;
  engine::Ref<GameObject> root_;
  engine::Ref<ember::MiniGame::CutFood::Knife> knife_;  // looked up once per process
  engine::Ref<engine::Camera> cam_;
  bool leftward_ = true;
  int band_ = 0;
  int stuck_ = 0;
  float lastX_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeCuttingFoodStrategy() {
  return std::make_unique<CuttingFoodStrategy>();
}

}  // namespace autoplay
