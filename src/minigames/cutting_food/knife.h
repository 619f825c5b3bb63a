// The kitchen knife over the cutting board. A touch lowers it and it chops
// up and down while the finger stays down; moving the finger moves it over
// the board. Its blade is a trigger that is live only on the way down, and
// the slice point's up direction is the plane a food is cut along.
#pragma once

#include "minigames/common/touch_event.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween/tween.h"
#include "platform/services/haptics.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
namespace ui {
class Image;
}
}  // namespace engine

namespace ember::MiniGame::CutFood {

class GameStage;
class TapSlide;

class Knife : public engine::Component {
 public:
  using TouchInfo = TouchEvent::TouchInfo;

  engine::Ref<TouchEvent> touchEvent;
  engine::Ref<TapSlide> tapSlide;  // hidden at the first touch
  float leftTilt = -90;            // yaw for a touch left of the last release
  float rightTilt = -60;           // and right of it
  float tolitRotateDuration = 0.2f;
  float upCutRotate = -85;    // blade roll raised
  float downCutRotate = -90;  // and lowered
  float cutDuration = 0.2f;   // each half of a chop
  float upCutPos = 5;         // local height raised
  float downCutPos = 1;       // and cutting
  float knifeDownDuration = 0.2f;
  engine::Ref<engine::AudioSource> se;         // the chop
  engine::Ref<engine::GameObject> slicePoint;  // point and plane of the blade
  float moveSpeed = 5;                         // board units per inch of finger travel
  float minXPos = -17.5f, maxXPos = -14.9f;    // local x range
  float minZPos = -2.8f, maxZPos = 0.3f;       // local z range
  services::HapticKind cutHaptic = services::HapticKind::None;
  float hapticDuration = 0.2f;              // between chop sounds and haptics
  engine::Ref<engine::ui::Image> progress;  // the cut bar
  engine::Ref<engine::Camera> view;         // the board's camera (the main one when unset)
  engine::Vector3 initPos{0, 0, 0};         // local position when created
  engine::Vector3 beforePos{0, 0, 0};       // pointer at the last move
  engine::Vector3 lastPos{0, 0, 0};         // pointer at the last release
  engine::Ref<GameStage> activeStage;
  engine::Sequence cutSequence;                    // the running knife animation
  engine::Coroutine hapticLoop;                    // the running chop sound and haptic loop
  engine::Ref<engine::BoxCollider> knifeCollider;  // the blade's trigger
  bool knifeDown = false;                          // moving down over the board with no cut since
  int delayCheckHit = -1;  // frames before a move without a cut counts as a miss

  // Frames a move may go without a cut before it counts as a miss.
  static constexpr int kMissFrames = 50;

  engine::GameObject* SlicePoint() const { return slicePoint.get(); }
  bool IsLock() const { return isLock_; }
  void SetIsLock(bool lock);  // locking raises the knife
  // Counts the blade's downward passes: each turns the trigger on once.
  int CutPass() const { return cutPass_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void StartLevel(GameStage* stage);
  void FinishLevel();
  void CutEvent(TouchInfo info);
  void Moving(engine::Vector3 p);
  void CutAnimation();
  void UpKnifeAnimation();
  // A food was cut: the bar moves on and a good reaction shows.
  void AddCut();

 private:
  engine::Task ChopLoop();
  void StopChopLoop();
  void SetBlade(bool on);
  void StartChopping();
  engine::Vector3 PointerPosition() const;
  // The slice point on the screen, 40 pixels higher: where reactions start.
  engine::Vector3 ReactionPoint() const;
  // A good (0) or bad (any other type) pop-up of the display, when one is up.
  void ShowReaction(int type) const;
  void SwapModel();

  bool isLock_ = false;
  int cutPass_ = 0;
  int touchListener_ = 0;
  int cutMaxListener_ = 0;
  engine::Ref<GameStage> listened_;
};

}  // namespace ember::MiniGame::CutFood
