// A food on the cutting board. When the knife's blade comes down through it,
// it splits along the blade into two pieces that are foods themselves: the
// upper piece can be cut again at once, the lower one after `lifeTime`.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace ember::MiniGame::CutFood {

class Knife;

class Food : public engine::Component {
 public:
  // A cut's burst: which effect and where (world).
  struct CutEffectConfig {
    const engine::Template* effect = nullptr;
    engine::Vector3 effectPos{0, 0, 0};
  };

  engine::MaterialPtr material;                 // of the cut faces
  const engine::Template* cutEffect = nullptr;  // burst played where it is cut
  engine::Ref<engine::Rigidbody> body;          // found when created
  float lifeTime = 1;                           // seconds before a lower piece can be cut
  bool isCut = true;                            // can be cut now

  const engine::MaterialPtr& Material() const { return material; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Sets a fresh piece up from the food it was cut from.
  void Initialize(Food* parent, engine::Vector3 localPosition, bool cuttable,
                  const CutEffectConfig& effect, float life);
  // Splits this food along the knife's blade; false when the blade misses it.
  bool Cut(Knife& knife);

 private:
  engine::Task WaitUntilCuttable();
  int bornInPass_ = -1;  // the knife's downward pass that made this piece
};

}  // namespace ember::MiniGame::CutFood
