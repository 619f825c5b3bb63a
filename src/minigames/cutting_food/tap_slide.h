// The hint over the cutting board: a finger tracing a figure of eight, with a
// trail that follows it, until the player first touches the screen.
#pragma once

#include "platform/engine/engine.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace ember::MiniGame::CutFood {

class TapSlide : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  int lineVertexCount = 25;
  float lineLength = 2;
  float lineScaleX = 2, lineScaleY = 2, lineScaleZ = 2;
  float frequency = 1;
  int Type = 0;  // 0: the trail follows in x and y; otherwise in x and z
  engine::Ref<engine::ui::RectTransform> finger;
  engine::Ref<engine::GameObject> line;  // the trail
  engine::Vector3 oldPos{0, 0, 0};
  engine::Vector3 InitialPos{0, 0, 0};
  float MousePositionOffsetZ = 0;
  engine::Coroutine moveFinger;

  bool IsShow() const { return isShow_; }

  void Awake() override;
  void Update() override;
  void Show();
  void Hide();

 private:
  engine::Task MoveFinger();
  bool isShow_ = false;
};

}  // namespace ember::MiniGame::CutFood
