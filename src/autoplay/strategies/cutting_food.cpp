// Cutting food, played like a cook with a steady hand: hold the finger down
// so the knife chops, and sweep it slowly across the foods from right to
// left (the side a fresh cut leaves ready), back quickly, a band further
// along the board each time, until the bar is full; then claim (or watch
// the advert) on the result panel. Sweeps chop at a steady rhythm, so they
// can come to chop only where earlier sweeps already cut: when the bar stops
// moving, the cook holds the blade over the thickest piece left in reach
// instead, one piece after another.
#include <algorithm>
#include <limits>
#include <vector>

#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/knife.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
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
// Frames of sweeping without a cut before the cook aims at single pieces.
constexpr int kSweepStallFrames = 700;
// A piece thinner than this across the blade gives no cut in two.
constexpr float kThickEnough = 0.07f;
// Frames the blade chops over one piece before the cook picks another.
constexpr int kFramesPerPiece = 150;

// A food's extent on the board, read off its mesh.
struct Extent {
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  float width() const { return x1 - x0; }
  Vector3 centre(float y) const { return Vector3((x0 + x1) / 2, y, (z0 + z1) / 2); }
};

Extent ExtentOf(GameObject& food) {
  Extent e;
  auto* filter = food.GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) return e;
  for (const Vector3& v : filter->mesh->vertices) {
    Vector3 w = food.transform().TransformPoint(v);
    e.x0 = std::min(e.x0, w.x);
    e.x1 = std::max(e.x1, w.x);
    e.z0 = std::min(e.z0, w.z);
    e.z1 = std::max(e.z1, w.z);
  }
  return e;
}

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
      lastFill_ = -1;
      stallFrames_ = 0;
      aiming_ = false;
      givenUp_.clear();
      reachLo_ = 1e30f;
      reachHi_ = -1e30f;
    }
    auto* knife = knife_.get();
    auto* cam = cam_.get();
    if (!knife || !cam || !knife->SlicePoint()) return;
    float fill = BarFill(*root);
    stallFrames_ = fill > lastFill_ ? 0 : stallFrames_ + 1;
    lastFill_ = std::max(lastFill_, fill);
    if (stallFrames_ > kSweepStallFrames) aiming_ = true;
    if (fill >= 0.999f) {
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
    Vector3 pivot = knife->transform().position();
    reachLo_ = std::min(reachLo_, pivot.x);
    reachHi_ = std::max(reachHi_, pivot.x);
    if (aiming_) {
      AimAtThickestPiece(hand, *root, *knife, *cam);
      return;
    }
    // The blade reaches from a little past the handle to the tip: put its
    // reach over one band of the foods at a time.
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
  static float BarFill(GameObject& root) {
    GameObject* bar = root.Find("MiniGameUICanvas/PRBarGroup/Bar");
    auto* image = bar ? bar->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->fillAmount() : 0;
  }

  // Holds the blade over the thickest piece the knife has been seen to
  // reach, chopping, and moves on to the next piece after a while (giving up
  // on one that did not come apart).
  void AimAtThickestPiece(Hand& hand, GameObject& root, ember::MiniGame::CutFood::Knife& knife,
                          engine::Camera& cam) {
    if (--pieceFrames_ <= 0 || !piece_ || !piece_->activeInHierarchy()) {
      if (piece_ && piece_->activeInHierarchy()) givenUp_.push_back(piece_);
      pieceFrames_ = kFramesPerPiece;
      piece_ = nullptr;
      float widest = kThickEnough;
      for (auto* food : root.GetComponentsInChildren<ember::MiniGame::CutFood::Food>()) {
        if (GivenUp(food->gameObject())) continue;
        Extent e = ExtentOf(*food->gameObject());
        float mid = (e.x0 + e.x1) / 2;
        if (e.width() <= widest || mid < reachLo_ || mid > reachHi_) continue;
        widest = e.width();
        piece_ = food->gameObject();
        pieceAt_ = e.centre(0);
      }
      if (!piece_) givenUp_.clear();  // all tried: try them again
    }
    if (!piece_) return;
    Vector3 pivot = knife.transform().position();
    Vector2 now, want;
    if (!WorldToScreen(cam, pivot, now) ||
        !WorldToScreen(cam, Vector3(pieceAt_.x, pivot.y, pieceAt_.z - kBladeMiddle), want))
      return;
    hand.MoveToward(hand.finger() + (want - now), kFastStep);
  }

  bool GivenUp(GameObject* piece) const {
    for (const auto& g : givenUp_)
      if (g.get() == piece) return true;
    return false;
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
  // The bar's progress, and aiming at single pieces once sweeps stop cutting.
  float lastFill_ = -1;
  int stallFrames_ = 0;
  bool aiming_ = false;
  float reachLo_ = 0, reachHi_ = 0;  // the knife's x seen so far, world
  engine::Ref<GameObject> piece_;
  Vector3 pieceAt_{0, 0, 0};                      // the middle of that piece, world
  std::vector<engine::Ref<GameObject>> givenUp_;  // pieces held under the blade in vain
  int pieceFrames_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeCuttingFoodStrategy() {
  return std::make_unique<CuttingFoodStrategy>();
}

}  // namespace autoplay
