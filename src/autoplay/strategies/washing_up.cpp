// Washing up: hold the hose and steer where its water lands (the splash on
// screen) over the spots of the dishes that still look dirty, until the bar
// fills. The result panel is left to the bot's claim or advert taps.
#include "autoplay/strategies/paint_sweep.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"
#include "progression/ui_mask.h"

namespace autoplay {

namespace {

using engine::Vector2;

constexpr float kOnSpot = 10;      // pixels between the splash and its target
constexpr int kGiveUpFrames = 90;  // frames on a spot that does not come clean

bool Shown(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

class WashingUpStrategy : public Strategy {
 public:
  std::string_view name() const override { return "washing_up"; }

  bool Claims(Hand& hand) override {
    if (CurrentProcessType() != static_cast<int>(ProcessType::WashingUp)) return false;
    engine::GameObject* process = CurrentProcessObject(hand.world());
    if (!process) return false;
    if (!hose_ || hose_->transform().root() != &process->transform()) Bind(*process);
    // The panel's buttons are the bot's usual taps.
    return !Shown(panel_.get());
  }

  void Play(Hand& hand) override {
    engine::Camera* cam = engine::Camera::main();
    ember::UIMask* mask = ember::UIMask::instance.get();
    bool covered = mask && mask->maskOverlay01 && mask->maskOverlay01->activeInHierarchy();
    if (!cam || !hose_ || covered) {
      if (hand.down()) hand.Release();
      return;
    }
    // A coarse grid first; when it sees no dirt left, a fine one finds the
    // small spots between its points.
    if (frames_++ % 8 == 0) {
      spots_.Sample(*cam, {0, 40}, {540, 820}, 15);
      if (spots_.dirty().empty()) spots_.Sample(*cam, {0, 40}, {540, 820}, 54);
    }
    Vector2 aim = Aim(*cam, hand);
    Vector2 target;
    if (!spots_.Nearest(aim, target)) {
      // Nothing dirty the grid can see: keep spraying (spraying time counts
      // too) until the bar fills; a lifted finger presses again mid-screen.
      if (!hand.down() && hand.tapReady() && NothingAbove({270, 480})) hand.Press({270, 480});
      return;
    }
    if (!hand.down()) {
      if (!hand.tapReady() || !NothingAbove(target)) return;
      hand.Press(target);
      return;
    }
    // Water that lands on a spot washes it within a few samples; one that
    // stays dirty under the splash is out of the water's reach from here.
    stuckFrames_ = glm::length(target - aim) < kOnSpot ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ > kGiveUpFrames) {
      spots_.GiveUp(target);
      stuckFrames_ = 0;
    }
    // The hose runs 1.15 times as far as the finger.
    Vector2 finger = hand.finger() + (target - aim) / 1.15f;
    finger = glm::clamp(finger, Vector2(10, 10), Vector2(530, 900));
    hand.MoveToward(finger, 16);
  }

 private:
  void Bind(engine::GameObject& process) {
    engine::Transform* hose = process.transform().Find("Hose");
    hose_ = hose ? hose->gameObject() : nullptr;
    engine::Transform* splash = process.transform().Find("Splash");
    splash_ = splash ? splash->gameObject() : nullptr;
    engine::Transform* panel = process.transform().Find("MiniGameUICanvas/ResultPanel");
    panel_ = panel ? panel->gameObject() : nullptr;
    frames_ = 0;
    stuckFrames_ = 0;
    spots_.ForgetGivenUp();
  }

  // Where the water lands on screen: the splash while it plays, else the nozzle.
  Vector2 Aim(engine::Camera& cam, Hand& hand) {
    Vector2 out = hand.finger();
    auto* fx = splash_ ? splash_->GetComponent<engine::ParticleSystem>() : nullptr;
    if (fx && fx->isEmitting() && WorldToScreen(cam, splash_->transform().position(), out))
      return out;
    if (hose_) WorldToScreen(cam, hose_->transform().position(), out);
    return out;
  }

  engine::Ref<engine::GameObject> hose_, splash_, panel_;
  DirtySpots spots_{"Dishes", 0.5f};
  int frames_ = 0;
  int stuckFrames_ = 0;  // frames the water has stood on the current target
};

}  // namespace

std::unique_ptr<Strategy> MakeWashingUpStrategy() {
  return std::make_unique<WashingUpStrategy>();
}

}  // namespace autoplay
