// A glowing trail behind the guide finger: the finger is a UI element, the
// trail lives in the world just in front of the camera and follows the
// finger's screen point, so the guide draws the stroke the player should make.
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace ember {

class SwipeLine : public engine::Component {
 public:
  static constexpr int kCreateFrame = 5;  // the trail is made on this frame
  static constexpr int kShowFrame = 16;   // and shown on this one
  static constexpr float kDepth = 7;      // distance in front of the camera
  static constexpr float kFollow = 0.8f;  // share of the way per frame

  engine::Ref<engine::ui::RectTransform> mTrasnform;  // the guide's own rectangle
  const engine::Template* VFX_TapSlide = nullptr;     // trail template
  engine::Ref<engine::GameObject> VFX_TapSlideClone;  // the trail in use
  engine::Ref<engine::Camera> cam;                    // the camera the trail is seen by
  int Type = 0;  // 0: the trail floats before the camera; else it lies on the table plane
  engine::Vector3 InitialPos{0, 0, 0};
  int Frame = 0;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace ember
