// Pouring water: hold the finger over the glass so the pitcher pours into it,
// follow the glass if the finger drifts, and lift once the water reaches the
// top. A glass left short shows the retry panel, which is tapped.
#include "autoplay/strategy.h"

#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_renderer.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kFollowSpeed = 12.0f;  // pixels per frame
constexpr float kFullLevel = 1.0f;     // the water at the rim, where the game ends the pour

class PouringWaterStrategy : public Strategy {
 public:
  std::string_view name() const override { return "pouring_water"; }

  bool Claims(Hand& hand) override {
    if (CurrentProcessType() != static_cast<int>(ProcessType::PouringWater)) return false;
    process_ = CurrentProcessObject(hand.world());
    return process_ != nullptr;
  }

  void Play(Hand& hand) override {
    GameObject* glass = process_->Find("Glass");
    auto* cam = process_->GetComponentInChildren<engine::Camera>();
    GameObject* pitcher = process_->Find("PitcherPivot/Pitcher");
    if (!glass || !cam || !pitcher) return;
    if (hand.down()) {
      Hold(hand, *glass, *cam, *pitcher);
      return;
    }
    if (!hand.tapReady()) return;
    if (hand.TapButton("ButtonRetry")) return;
    GameObject* bar = process_->Find("PouringWaterCanvas/PRBarGroup");
    if (!bar || !bar->activeInHierarchy() || WaterLevel(*glass) >= kFullLevel) return;
    Vector2 at;
    if (!Aim(*glass, *cam, at) || !NothingAbove(at)) return;
    restY_ = pitcher->transform().position().y;
    pressedFrames_ = 0;
    hand.Press(at);
  }

 private:
  // A point on the screen straight above the glass, at the height of its rim
  // (a fifth of the screen up: 200 pixels on a 960-pixel screen).
  static bool Aim(GameObject& glass, engine::Camera& cam, Vector2& out) {
    if (!WorldToScreen(cam, glass.transform().position(), out)) return false;
    out.y += static_cast<float>(engine::Screen::height()) * 200.0f / 960.0f;
    return true;
  }

  // How high the water stands in the glass, as the glass shows it.
  static float WaterLevel(GameObject& glass) {
    GameObject* water = glass.Find("Water");
    auto* renderer = water ? water->GetComponent<engine::MeshRenderer>() : nullptr;
    auto mat = renderer ? renderer->material() : nullptr;
    return mat ? mat->GetFloat("_FillAmount", 0) : 0;
  }

  void Hold(Hand& hand, GameObject& glass, engine::Camera& cam, GameObject& pitcher) {
    ++pressedFrames_;
    // A press the game did not take (a fade covered it) leaves the pitcher down.
    bool rising = pitcher.transform().position().y > restY_ + 0.05f;
    if (WaterLevel(glass) >= kFullLevel || (pressedFrames_ > 10 && !rising)) {
      hand.Release();
      return;
    }
    Vector2 at;
    if (Aim(glass, cam, at)) hand.MoveToward(Vector2(at.x, hand.finger().y), kFollowSpeed);
  }

  GameObject* process_ = nullptr;
  float restY_ = 0;
  int pressedFrames_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakePouringWaterStrategy() {
  return std::make_unique<PouringWaterStrategy>();
}

}  // namespace autoplay
