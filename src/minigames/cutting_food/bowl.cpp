#include "minigames/cutting_food/bowl.h"

#include "flow/sound_manager.h"
#include "minigames/cutting_food/cutting_board.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_stage.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/tween/tween_all.h"
#include "platform/engine/ui/canvas_group.h"

namespace ember::MiniGame::CutFood {

void Bowl::Initialize(engine::ui::CanvasGroup* group) {
  resultUI = group;
  if (resultUI) resultUI->alpha = 0;
  if (resultEffect) resultEffect->Stop(true, true);
  if (!Foods) return;
  for (auto& child : Foods->children()) engine::Destroy(child.get());
}

engine::Task Bowl::Finish(engine::Vector3 boardTarget, float delay, GameStage* stageIn) {
  engine::Ref<GameStage> stage(stageIn);
  if (resultEffect) resultEffect->Play();
  if (SoundManager::instance) SoundManager::instance->PlaySound_CUT_bowl();
  if (resultUI) resultUI->alpha = 1;
  co_await engine::Seconds(delay);
  // The food has tipped with the board and drops from where the board leaves
  // it, at rest: over the bowl, whatever lay where on the board.
  if (cuttingBoard && cuttingBoard->Foods && Foods) {
    std::vector<Food*> moving;
    for (auto& child : cuttingBoard->Foods->children())
      if (child->activeSelf())
        if (auto* food = child->GetComponent<Food>()) moving.push_back(food);
    for (Food* food : moving) {
      food->transform().SetParent(&Foods->transform(), true);
      if (!food->body) continue;
      food->body->SetIsKinematic(false);
      food->body->SetVelocity(engine::Vector3(0));
      food->body->SetAngularVelocity(engine::Vector3(0));
    }
  }
  // Without a board there is nothing to send back; the level still ends.
  if (cuttingBoard) {
    cuttingBoard->LetGo();
    boardBack_ = false;
    engine::DOMove(cuttingBoard->transform(), boardTarget, 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Bowl>(this)] {
          if (self) self->boardBack_ = true;
        });
    // Waited for frame by frame: nothing that owns a handle may ride in the
    // awaited expression itself.
    while (!boardBack_ && cuttingBoard) co_await engine::NextFrame();
  }
  if (stage) stage->OnFinish();
  // Once the food has settled in the bowl it is held there: a heap of pieces
  // left to the physics would keep jostling until the process goes. Only a
  // piece at rest inside the rim is held, so none stops in the air.
  co_await engine::Seconds(kSettleSeconds);
  for (;;) {
    if (!Foods) co_return;
    bool moving = false;
    for (auto* food : Foods->GetComponentsInChildren<Food>()) {
      engine::Rigidbody* body = food->body.get();
      if (!body || body->isKinematic()) continue;
      if (glm::length(body->velocity()) >= kRestingSpeed)
        moving = true;
      else if (Holds(food->transform().position()))
        body->SetIsKinematic(true);
    }
    if (!moving) co_return;  // what rests outside the rim stays where it lies
    co_await engine::NextFrame();
  }
}

bool Bowl::Holds(engine::Vector3 point) const {
  engine::Vector3 at = transform().InverseTransformPoint(point);
  float across = at.x / rim.x, along = at.z / rim.z;
  return across * across + along * along < 1 && at.y > -0.1f && at.y < rim.y;
}

}  // namespace ember::MiniGame::CutFood
