/*
 * Builds a cutting level and drives it from the first pose to the tip into the bowl. SettingLevel
 * creates the stage and calls StartLevel, which places knife, camera and board and listens for the
 * stage's cut limit. Reaching that limit starts a chain: CutMaxAction slides the board over,
 * TipBoard runs when the slide completes, and the bowl's coroutine takes over from there. The
 * active stage is shared by all these steps, and the accessors return null without one.
 */
#include "minigames/cutting_food/game_manager.h"

#include "flow/sound_manager.h"
#include "minigames/cutting_food/bowl.h"
#include "minigames/cutting_food/cutting_board.h"
#include "minigames/cutting_food/food.h"
#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/knife.h"
#include "minigames/cutting_food/tap_slide.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/tween/tween_all.h"

namespace ember::MiniGame::CutFood {

using engine::Vector3;

CutFood::CuttingBoard* GameManager::CuttingBoard() const {
  return activeStage ? activeStage->CuttingBoard() : nullptr;
}
engine::Transform* GameManager::BoardStartPos() const {
  return activeStage ? activeStage->BoardStartPos() : nullptr;
}
engine::Transform* GameManager::BoradFinishPos() const {
  return activeStage ? activeStage->BoardFinishPos() : nullptr;
}
CutFood::Bowl* GameManager::Bowl() const {
  return activeStage ? activeStage->Bowl() : nullptr;
}

engine::Camera* GameManager::Camera() const {
  return mainCamera ? mainCamera.get() : engine::Camera::main();
}

bool GameManager::SettingLevel(int no, int cutCount, float knifeSpeed) {
  const engine::Template* source = LevelTemplate(no);
  if (!source) return false;
  // The created level must be a GameStage; any other kind counts as a failure, and activeStage is
  // not reassigned.
  auto* stage = dynamic_cast<GameStage*>(CreateLevel(*source));
  if (!stage) return false;
  activeStage = stage;
  // The stage gets its touch source and cut count before StartLevel hands it to the knife.
  stage->Initialize(touchEvent.get(), cutCount);
  SubscribeLevel();
  StartLevel(TouchInfo::Began);
  // Set after StartLevel, so the tuned speed is the one that stands when the level begins.
  if (knife) knife->moveSpeed = knifeSpeed;
  if (tapSlide) tapSlide->Show();
  return true;
}

void GameManager::StartLevel(TouchInfo info) {
  GameManagerBase::StartLevel(info);
  // Taken again from the base class's active level, so a start that did not come through
  // SettingLevel also works on the right stage.
  activeStage = dynamic_cast<GameStage*>(activeLevel.get());
  if (!activeStage) return;
  if (knife) knife->StartLevel(activeStage.get());
  if (engine::Camera* cam = Camera(); cam && cameraPos) {
    cam->transform().SetPosition(cameraPos->transform().position());
    cam->transform().SetLocalEulerAngles(cameraPos->transform().localEulerAngles());
  }
  if (CutFood::CuttingBoard* board = CuttingBoard()) {
    board->ShowColliders();
    if (engine::Transform* start = BoardStartPos()) {
      board->transform().SetPosition(start->position());
      board->transform().SetLocalEulerAngles(start->localEulerAngles());
    }
  }
  if (CutFood::Bowl* bowl = Bowl()) bowl->Initialize(resultUI.get());
  // Any earlier subscription is dropped first; otherwise starting again would run CutMaxAction
  // twice for one limit.
  StopListening();
  // Remembers which stage holds the listener, since activeStage may point to another by the time
  // it is removed.
  listened_ = activeStage;
  engine::Ref<GameManager> self(this);
  cutMaxListener_ = activeStage->OnCutMax.AddListener([self] {
    if (self) self->CutMaxAction();
  });
}

void GameManager::StopListening() {
  if (listened_ && cutMaxListener_) listened_->OnCutMax.RemoveListener(cutMaxListener_);
  listened_ = nullptr;
  cutMaxListener_ = 0;
}

void GameManager::CutMaxAction() {
  // Unsubscribing first lets the board set off only once per started level.
  StopListening();
  GameStage* stage = activeStage.get();
  CutFood::CuttingBoard* board = CuttingBoard();
  engine::Transform* finish = BoradFinishPos();
  if (!stage || !board || !finish) return;
  // Everything still on the board rides along with it, held still, until
  // the bowl lets it drop.
  if (stage->Foods && board->Foods) {
    // Gathered before any is moved, because SetParent changes the child list being walked.
    // Inactive children, such as foods already split into pieces, stay behind.
    std::vector<Food*> foods;
    for (auto& child : stage->Foods->children())
      if (child->activeSelf())
        if (auto* food = child->GetComponent<Food>()) foods.push_back(food);
    for (Food* food : foods) {
      food->transform().SetParent(&board->Foods->transform(), true);
      if (food->body) food->body->SetIsKinematic(true);
    }
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_CUT_board();
  engine::DOMove(board->transform(), finish->position(), 0.3f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<GameManager>(this)] {
        if (self) self->TipBoard();
      });
  // The camera travels alongside the board for the same 0.3 seconds; only its position changes, so
  // it keeps its cutting angle.
  if (engine::Camera* cam = Camera(); cam && cameraFinishPos)
    engine::DOMove(cam->transform(), cameraFinishPos->transform().position(), 0.3f)
        .SetEase(engine::Ease::Linear);
}

void GameManager::TipBoard() {
  CutFood::CuttingBoard* board = CuttingBoard();
  engine::Transform* finish = BoradFinishPos();
  engine::Transform* start = BoardStartPos();
  CutFood::Bowl* bowl = Bowl();
  if (!board || !finish) return;
  // The food tips with the board, held on it: the board goes back before the
  // food could slide off, and food left to the physics on a board tipping
  // that fast would be flung over the rim. The bowl lets it drop.
  board->HideColliders();
  // The tilt takes 0.3 seconds, while the bowl waits 0.2 before taking the food, so the food is
  // released with 0.1 seconds of tilt left. The start position passed on is where the bowl then
  // sends the board back to.
  engine::DOLocalRotate(board->transform(), finish->localEulerAngles(), 0.3f);
  if (bowl && start) bowl->StartCoroutine(bowl->Finish(start->position(), 0.2f, activeStage.get()));
}

}  // namespace ember::MiniGame::CutFood
