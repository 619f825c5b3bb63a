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
  if (cuttingBoard && cuttingBoard->Foods && Foods) {
    std::vector<engine::GameObject*> moving;
    for (auto& child : cuttingBoard->Foods->children())
      if (child->activeSelf() && child->GetComponent<Food>()) moving.push_back(child.get());
    for (engine::GameObject* f : moving) f->transform().SetParent(&Foods->transform(), true);
  }
  co_await engine::Seconds(delay);
  // Without a board there is nothing to send back; the level still ends.
  if (cuttingBoard) {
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
  // left to the physics would keep jostling until the process goes.
  co_await engine::Seconds(kSettleSeconds);
  if (!Foods) co_return;
  for (auto* food : Foods->GetComponentsInChildren<Food>())
    if (food->body) food->body->SetIsKinematic(true);
}

}  // namespace ember::MiniGame::CutFood
