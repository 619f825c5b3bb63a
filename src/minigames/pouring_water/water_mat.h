// The visible water level of a vessel: a private copy of its liquid material
// whose "_FillAmount" runs from MinFillAmount (empty) to maxFillAmount (full).
// The glass fills at half its height a second while the stream is on it.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace engine {
class MeshRenderer;
}

namespace ember {

class WaterMat : public engine::Component {
 public:
  static constexpr const char* kFillProperty = "_FillAmount";
  static constexpr float kFillPerSecond = 0.5f;  // a glass is full after 2 s on target

  engine::Ref<engine::MeshRenderer> meshRenderer;  // the water's renderer
  float MinFillAmount = 0;                         // shader value of an empty vessel
  float maxFillAmount = 1;                         // shader value of a full vessel
  bool startAtMin = false;                         // starts empty (the glass)
  float targetFillAmount = -1;                     // a level to show at start; -1 none
  engine::MaterialPtr mat;                         // this vessel's own material
  float prevUpdateTime = 0;                        // game time of the last filling step
  float totalTime = 0;                             // seconds of filling so far
  bool updateFillAmount = false;                   // filling in progress

  float fillAmount() const { return fillAmount_; }
  // Shows a level from 0 (empty) to 1 (full).
  void SetFillAmount(float amount);
  // Shows the pitcher's level after `poured` of its water has gone (0..1).
  void ShowPoured(float poured);

  void startUpdateFillAmount();
  void stopUpdateFillAmount();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetShaderValue(float value);
  float fillAmount_ = 0;
};

}  // namespace ember
