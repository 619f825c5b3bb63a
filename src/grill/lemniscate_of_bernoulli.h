// The figure-of-eight motion of the on-screen guide fingers, with an optional
// trail effect that follows the point under the finger.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class LemniscateOfBernoulli : public engine::Component {
 public:
  int lineVertexCount = 25;
  float lineLength = 2;
  float lineScaleX = 2, lineScaleY = 2, lineScaleZ = 2;
  float frequency = 1;
  int Type = 0;  // 0: the trail rides above the point; 1: on the table plane
  const engine::Template* VFX_TapSlide = nullptr;  // optional trail
  engine::Vector3 oldPos{0, 0, 0};
  engine::Vector3 InitialPos{0, 0, 0};
  int Frame = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual float TrailLift() const { return 1.4f; }

 private:
  engine::Task Trace();
  engine::Ref<engine::GameObject> trail_;
};

// The same with the trail lower above the point.
class LemniscateOfBernoulli2 : public LemniscateOfBernoulli {
 protected:
  float TrailLift() const override { return 0.9f; }
};

}  // namespace ember
