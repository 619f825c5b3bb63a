// The knife on the whetstone: a press brings it down onto the stone, strokes
// of the finger from right to left slide it along the stone, and the distance
// stroked fills the bar and fades the blade's dirt. Ten strokes of two thirds
// of the screen width make it sharp: it flashes and the level finishes.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace engine {
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace ember {

class KnifeSharpening : public engine::Component {
 public:
  static constexpr float kStillSeconds = 0.1f;     // sparks and sound stop after this standstill
  static constexpr float kPopUpRaise = 240.0f;     // pixels above the finger for a pop-up
  static constexpr float kDownSpeed = 25.0f;       // onto the stone
  static constexpr float kBackSpeed = 15.0f;       // back to rest
  static constexpr float kVibrationEvery = 0.15f;  // seconds between taps while stroking

  engine::Ref<engine::GameObject> VFX_Blick;            // the flash of a sharp knife
  engine::Ref<engine::GameObject> VFX_Sharpen;          // sparks while the blade moves
  engine::Ref<engine::MeshRenderer> MeshRendererKnife;  // the blade
  std::vector<engine::AudioClipPtr> GrillstoneSFXs;     // whetstone loops
  std::vector<engine::TexturePtr> TextureDirties;       // dirty blade looks
  float Burner_KnifeSharpening_DistanceMove = 1.235f;   // travel of a full stroke (local)
  float TargetDistanceMove = 0;                         // pixels to stroke in all
  float DistanceTouch = 0;                              // pixels of one full stroke
  float curDistanceMoved = 0;                           // pixels stroked so far
  float prevPercent = 0;                                // stroke share of the last frame
  engine::Ref<engine::AudioSource> source;              // the knife's own sound
  bool isPressed = false;                               // a finger is down
  bool isReady = false;                                 // on the stone, following the finger
  bool isFinished = false;                              // sharp
  bool isFirstTouch = false;                            // not yet moved since it landed
  engine::Vector3 startPos{-8.42f, 4.928f, -1.329f};    // on the stone (local)
  engine::Vector3 initPos{0, 0, 0};                     // at rest (local)
  engine::Vector3 prevTouchPos{0, 0, 0};                // finger last frame (pixels)
  engine::Vector3 prevTouchMove{0, 0, 0};               // where the stroke started (pixels)
  engine::Coroutine corMoveToPos;                       // the running movement
  engine::MaterialPtr matKnife;                         // the blade's own material

  // Raised once when the knife becomes sharp.
  std::function<void()> onFinished;

  // The stroke share of a finger at `fingerX`: 0 at the reference point, 1 a
  // full stroke to its left.
  float StrokeShare(float fingerX) const;
  float Progress() const;  // share of the whole sharpening done

  // Moves the knife to a local position, `speed` being the share of the
  // remaining way per second; then calls `onArrive`.
  engine::Task MoveToPos(engine::Vector3 target, std::function<void()> onArrive, float speed);

  void Start() override;
  void Update() override;

 private:
  void Press();
  void Back();
  void Stroke(engine::Vector3 finger);
  void StopSparks();
  void StartMove(engine::Vector3 target, std::function<void()> onArrive, float speed);
  void PopUp(int type, engine::Vector3 finger);
  float stillSince_ = 0;
  bool sparks_ = false;
};

}  // namespace ember
