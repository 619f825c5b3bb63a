// Cutting food, played like a cook with a steady hand: hold the finger down
// so the knife chops, and sweep it slowly across the foods from right to
// left (the side a fresh cut leaves ready), back quickly, a band further
// along the board each time, until the bar is full; then claim (or watch
// the advert) on the result panel. Sweeps chop at a steady rhythm, so they
// come to chop only where earlier sweeps already cut: as soon as the bar
// fills slowly, the cook holds the blade where it splits the most pieces that
// are still thick, one place after another, and only where the knife reaches.
#include <algorithm>
#include <limits>
#include <unordered_map>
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
// Along the blade, from the handle end: the part that cuts what lies under it.
constexpr float kBladeNear = 0.7f;
constexpr float kBladeFar = 2.7f;
// The sweeps give way to aiming when the bar gains less than this in a window.
constexpr int kRateWindow = 300;
constexpr float kSlowFill = 0.02f;
constexpr int kAimWindows = 4;  // aiming is judged over this many windows
// How far inside a piece the blade must come down to split it (a thinner
// slice is only grazed), and so the thinnest piece worth aiming at.
constexpr float kCutMargin = 0.032f;
constexpr float kThickEnough = 2 * kCutMargin + 0.006f;
// Frames a fresh piece is left alone (the lower one rests before it can be
// cut again), and frames the blade chops where it was aimed before the cook
// gives that piece up.
constexpr int kFreshFrames = 130;
constexpr int kFramesPerPiece = 110;
// Closer than this to where it was aimed, the knife is there.
constexpr float kOnTarget = 0.01f;
// Frames a held finger may wait for the knife to come down, and for it to
// turn after a press beside the last.
constexpr int kLowerFrames = 90;
constexpr int kTurnFrames = 40;

// The blade seen from above: the cut runs through the knife's pivot, across
// `n` (the cut face's normal, level with the board); the blade reaches away
// from the handle along `u`. Both turn only when the knife turns.
struct Blade {
  Vector3 n{1, 0, 0}, u{0, 0, 1};
  float cut(Vector3 p) const { return glm::dot(p, n); }
  float along(Vector3 p) const { return glm::dot(p, u); }
};

// A piece as the blade meets it: its span across the cut and its middle
// along the blade.
struct Span {
  float lo = 1e30f, hi = -1e30f, along = 0;
  float thickness() const { return hi - lo; }
  // Whether a cut at `c` leaves both sides thick enough to count.
  bool splits(float c) const { return c > lo + kCutMargin && c < hi - kCutMargin; }
};

Span SpanOf(GameObject& food, const Blade& blade) {
  Span s;
  auto* filter = food.GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return s;
  float a0 = 1e30f, a1 = -1e30f;
  for (const Vector3& v : filter->mesh->vertices) {
    Vector3 w = food.transform().TransformPoint(v);
    s.lo = std::min(s.lo, blade.cut(w));
    s.hi = std::max(s.hi, blade.cut(w));
    a0 = std::min(a0, blade.along(w));
    a1 = std::max(a1, blade.along(w));
  }
  s.along = (a0 + a1) / 2;
  return s;
}

// Level with the board, unit length (zero when it stands straight up).
Vector3 Level(Vector3 v) {
  v.y = 0;
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0);
}

// The range of a coordinate t of the line p + t d inside [lo, hi] on one axis.
void ClipAxis(float p, float d, float lo, float hi, float& t0, float& t1) {
  if (std::abs(d) < 1e-6f) {
    if (p < lo || p > hi) t0 = 1, t1 = 0;
    return;
  }
  float a = (lo - p) / d, b = (hi - p) / d;
  t0 = std::max(t0, std::min(a, b));
  t1 = std::min(t1, std::max(a, b));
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
      frame_ = 0;
      windowFill_ = -1;
      windowFrames_ = 0;
      aiming_ = false;
      target_ = nullptr;
      givenUp_.clear();
      seen_.clear();
    }
    auto* knife = knife_.get();
    auto* cam = cam_.get();
    if (!knife || !cam || !knife->SlicePoint()) return;
    ++frame_;
    float fill = BarFill(*root);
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
    // How fast the bar fills while the knife chops: the sweeps give way to
    // aiming once the bar has gained too little in a window, and aiming gives
    // way to sweeping again when it does no better for a longer while.
    if (hand.down()) {
      if (windowFill_ < 0) windowFill_ = fill;
      if (++windowFrames_ >= (aiming_ ? kAimWindows : 1) * kRateWindow) {
        if (fill - windowFill_ < (aiming_ ? kAimWindows : 1) * kSlowFill) {
          aiming_ = !aiming_;
          target_ = nullptr;
          turnTo_ = 0;
          liftAgain_ = false;
        }
        windowFill_ = fill;
        windowFrames_ = 0;
      }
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
      // Near the side the sweep starts from, at any screen size (470, 420 on 540 x 960);
      // aiming, where the finger lifted (so the knife keeps its turn), or
      // beside it on the side the knife should turn to; after running into
      // the screen's edge, back where there is room.
      Vector2 at((leftward_ ? 470.0f : 70.0f) * w / 540.0f, 420.0f * h / 960.0f);
      Vector2 lifted = hand.finger();
      bool atEdge = lifted.x <= 2 || lifted.x >= w - 2 || lifted.y <= 2 || lifted.y >= h - 2;
      // (Presses keep between the sweep's two, clear of the display's edges.)
      const float lo = 70.0f * w / 540.0f, hi = 470.0f * w / 540.0f;
      float beside = lifted.x + static_cast<float>(turnTo_) * 60.0f * w / 540.0f;
      bool roomToTurn = beside >= lo && beside <= hi;
      if (aiming_ && turnTo_ != 0 && !roomToTurn)
        at.x = turnTo_ > 0 ? lo : hi;  // first lift over there, then press beside it
      else if (aiming_ && (turnTo_ != 0 || !atEdge))
        at.x = std::clamp(beside, lo, hi);
      else if (aiming_)
        at.x = lifted.x <= 2 ? hi : lifted.x >= w - 2 ? lo : std::clamp(lifted.x, lo, hi);
      if (MaskShown() || !NothingAbove(at)) return;
      hand.Press(at);
      liftAgain_ = aiming_ && turnTo_ != 0 && !roomToTurn;
      if (aiming_ && turnTo_ != 0 && !liftAgain_) turningFrames_ = kTurnFrames;
      if (!liftAgain_) turnTo_ = 0;
      downFrames_ = 0;
      return;
    }
    if (liftAgain_) {
      liftAgain_ = false;
      hand.Release();
      return;
    }
    // A press the knife did not come down for (it landed on something of
    // the display): lift and try again.
    if (++downFrames_ > kLowerFrames &&
        knife->transform().localPosition().y > (knife->upCutPos + knife->downCutPos) / 2) {
      hand.Release();
      return;
    }
    // The finger has run into the screen's edge: lift and take hold again
    // on the other side.
    Vector2 f = hand.finger();
    if (f.x <= 2 || f.x >= w - 2 || f.y <= 2 || f.y >= h - 2) {
      // Aiming close to the place, the knife must keep its turn: a press on
      // the other side would turn it the other way and spoil the aim, so the
      // finger first lifts over there and then presses beside that, on the
      // side the knife leans to now. (A place farther than one more stroke
      // takes the knife is left to the turn and a nearer place.)
      if (aiming_ && turnTo_ == 0 && target_) {
        Vector3 off = goal_ - knife->transform().position();
        off.y = 0;
        float stroke =
            340.0f * w / 540.0f / std::max(hand.world().screen().dpi, 1.0f) * knife->moveSpeed;
        if (glm::length(off) < stroke) turnTo_ = TiltSide(*knife);
      }
      hand.Release();
      return;
    }
    Vector3 pivot = knife->transform().position();
    if (aiming_) {
      Aim(hand, *root, *knife, *cam, fill);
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

  // Holds the blade, chopping, where it splits a piece that is still thick
  // (and as many others as it can at once), and picks the next place when
  // that piece came apart, the knife turned, or chopping there did nothing.
  void Aim(Hand& hand, GameObject& root, ember::MiniGame::CutFood::Knife& knife,
           engine::Camera& cam, float fill) {
    // The knife turns as it comes down: wait for that before looking again.
    if (turningFrames_ > 0) {
      --turningFrames_;
      float yaw = knife.transform().localEulerAngles().y;
      if (std::abs(std::remainder(yaw - knife.leftTilt, 360.0f)) > 1 &&
          std::abs(std::remainder(yaw - knife.rightTilt, 360.0f)) > 1)
        return;
      if (turningFrames_ > kTurnFrames / 2) return;
    }
    Vector3 pivot = knife.transform().position();
    Blade blade;
    blade.n = Level(knife.SlicePoint()->transform().up());
    blade.u = Level(knife.SlicePoint()->transform().position() - pivot);
    if (glm::length(blade.n) < 0.5f || glm::length(blade.u) < 0.5f) return;
    bool turned = glm::dot(blade.n, aimedWith_.n) < 0.999f;
    bool cut = fill > targetFill_;
    Vector3 off = goal_ - pivot;
    off.y = 0;
    // The chopping there counts once the knife is over the place; a place it
    // never comes to is given up too, later.
    if (glm::length(off) < kOnTarget) --holdFrames_;
    if (++aimFrames_ > 3 * kFramesPerPiece) holdFrames_ = 0;
    bool gone = !target_ || !target_->activeInHierarchy();
    if (!gone && holdFrames_ <= 0) givenUp_.push_back(target_);
    if (gone || cut || turned || holdFrames_ <= 0) {
      target_ = nullptr;
      aimedWith_ = blade;
      targetFill_ = fill;
      holdFrames_ = kFramesPerPiece;
      aimFrames_ = 0;
      if (!PickPlace(root, knife, blade, pivot)) {
        // Turned the other way the knife cuts across what it cannot split
        // this way: lift the finger and put it down on that side.
        int side = TiltSide(knife);
        if (side != 0 &&
            PickPlace(root, knife, BladeAt(knife, side < 0 ? knife.rightTilt : knife.leftTilt),
                      pivot)) {
          target_ = nullptr;
          turnTo_ = -side;
          hand.Release();
          return;
        }
        givenUp_.clear();  // all tried: try them again, fresh ones too
        PickPlace(root, knife, blade, pivot);
      }
    }
    if (!target_) return;
    // The piece may have shifted since: keep the cut through its middle.
    Span span = SpanOf(*target_, blade);
    float c = (span.lo + span.hi) / 2;
    if (span.splits(c) && c > cutLo_ && c < cutHi_) goal_ += blade.n * (c - blade.cut(goal_));
    Vector2 now, want;
    if (!WorldToScreen(cam, pivot, now) ||
        !WorldToScreen(cam, Vector3(goal_.x, pivot.y, goal_.z), want))
      return;
    hand.MoveToward(hand.finger() + (want - now), kFastStep);
  }

  // Chooses where the knife's pivot goes: over the thickest pieces the blade
  // can split from inside the knife's range. False when there is no such place.
  bool PickPlace(GameObject& root, ember::MiniGame::CutFood::Knife& knife, const Blade& blade,
                 Vector3 pivot) {
    // The knife's range, on the board.
    Vector3 lo(1e30f), hi(-1e30f);
    const engine::Transform* rig = knife.transform().parent();
    for (float x : {knife.minXPos, knife.maxXPos})
      for (float z : {knife.minZPos, knife.maxZPos}) {
        Vector3 c(x, knife.transform().localPosition().y, z);
        if (rig) c = rig->TransformPoint(c);
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
    float cutLo = 1e30f, cutHi = -1e30f;
    for (float x : {lo.x, hi.x})
      for (float z : {lo.z, hi.z}) {
        cutLo = std::min(cutLo, blade.cut(Vector3(x, 0, z)));
        cutHi = std::max(cutHi, blade.cut(Vector3(x, 0, z)));
      }
    cutLo_ = cutLo + 0.005f;
    cutHi_ = cutHi - 0.005f;
    struct Piece {
      GameObject* go;
      Span span;
    };
    std::vector<Piece> pieces;
    bool anyOld = false;
    for (auto* food : root.GetComponentsInChildren<ember::MiniGame::CutFood::Food>()) {
      GameObject* go = food->gameObject();
      int born = seen_.try_emplace(go, frame_).first->second;
      Span span = SpanOf(*go, blade);
      if (span.thickness() < kThickEnough) continue;
      pieces.push_back({go, span});
      if (frame_ - born >= kFreshFrames) anyOld = true;
    }
    float bestScore = 0;
    for (const Piece& p : pieces) {
      if (GivenUp(p.go) || (anyOld && frame_ - seen_[p.go] < kFreshFrames)) continue;
      float c = std::clamp((p.span.lo + p.span.hi) / 2, cutLo_, cutHi_);
      if (!p.span.splits(c)) continue;
      // Along the blade: the pivot's coordinate, inside the range and with
      // the piece under the cutting part of the blade.
      Vector3 base = blade.n * c;
      float t0 = p.span.along - kBladeFar, t1 = p.span.along - kBladeNear;
      ClipAxis(base.x, blade.u.x, lo.x, hi.x, t0, t1);
      ClipAxis(base.z, blade.u.z, lo.z, hi.z, t0, t1);
      if (t0 > t1) continue;
      float t = std::clamp(p.span.along - kBladeMiddle, t0, t1);
      // How many other pieces the same cut splits; the thicker piece breaks a tie.
      float score = p.span.thickness();
      for (const Piece& q : pieces)
        if (q.go != p.go && q.span.splits(c) && q.span.along - t > kBladeNear &&
            q.span.along - t < kBladeFar)
          score += 1;
      if (score <= bestScore) continue;
      bestScore = score;
      target_ = p.go;
      goal_ = base + blade.u * t;
      goal_.y = pivot.y;
    }
    return target_ != nullptr;
  }

  // The blade as it lies with the knife turned to `yaw` (its local angle).
  static Blade BladeAt(ember::MiniGame::CutFood::Knife& knife, float yaw) {
    const engine::Transform& t = knife.transform();
    const engine::Transform& point = knife.SlicePoint()->transform();
    Vector3 e = t.localEulerAngles();
    engine::Quaternion turn = engine::Euler(e.x, yaw, e.z);
    if (const engine::Transform* rig = t.parent()) turn = rig->rotation() * turn;
    Blade b;
    b.n = Level(turn * point.localRotation() * Vector3(0, 1, 0));
    b.u = Level(turn * point.localPosition());
    return b;
  }

  // The side the knife leans to: 1 turned as by a press right of the last
  // lift, -1 as by one left of it, 0 between the two.
  static int TiltSide(ember::MiniGame::CutFood::Knife& knife) {
    float yaw = knife.transform().localEulerAngles().y;
    if (std::abs(std::remainder(yaw - knife.rightTilt, 360.0f)) < 1) return 1;
    if (std::abs(std::remainder(yaw - knife.leftTilt, 360.0f)) < 1) return -1;
    return 0;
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
  int frame_ = 0;       // frames of this process
  int downFrames_ = 0;  // frames the finger has been down
  bool liftAgain_ = false;
  int turningFrames_ = 0;  // frames left to wait for the knife to turn  // a press only to lift the
                           // finger where it leaves room to turn
  // The bar at the start of the current window of sweeping, and the window's frames.
  float windowFill_ = -1;
  int windowFrames_ = 0;
  bool aiming_ = false;
  // Where the knife is aimed: at which piece, the pivot's place, the blade
  // it was chosen for, the bar then, and the frames left to chop there.
  engine::Ref<GameObject> target_;
  Vector3 goal_{0, 0, 0};
  float cutLo_ = 0, cutHi_ = 0;  // where the knife's range lets the blade cut, across it
  Blade aimedWith_;
  float targetFill_ = 0;
  int holdFrames_ = 0;
  int aimFrames_ = 0;  // frames since the place was chosen
  int turnTo_ = 0;     // the next press lands beside the last: -1 left, 1 right (0: on it)
  std::vector<engine::Ref<GameObject>> givenUp_;     // pieces chopped at in vain
  std::unordered_map<const GameObject*, int> seen_;  // the frame each piece was first seen
};

}  // namespace

std::unique_ptr<Strategy> MakeCuttingFoodStrategy() {
  return std::make_unique<CuttingFoodStrategy>();
}

}  // namespace autoplay
