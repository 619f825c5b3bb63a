/*
 * Slides the puzzle's camera between three marker objects and works the fridge door in step with
 * it. Initialize has to come first, because it records the place that BackPos restores. The two
 * level moves are coroutines that slide, switch the door and then wait a second, and the opening
 * one starts the stage's play at its end.
 */
#include "minigames/food_puzzle/moving_camera.h"

#include <algorithm>

#include "flow/sound_manager.h"
#include "minigames/common/exclusive_camera.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "minigames/food_puzzle/puzzle_food.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"

namespace ember::MiniGame {

namespace {
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& go, engine::Vector3 fallback) {
  return go ? go->transform().position() : fallback;
}
}  // namespace

void MovingCamera::Awake() {
  mainCamera = RootCamera(*gameObject());
}

void MovingCamera::OnEnable() {
  // Kept apart from mainCamera so that OnDisable releases the very camera claimed here, even if
  // mainCamera has changed since.
  claimed_ = mainCamera;
  MiniGame::ClaimScreen(claimed_.get());
}

void MovingCamera::OnDisable() {
  MiniGame::ReleaseScreen(claimed_.get());
  claimed_ = nullptr;
}

void MovingCamera::Initialize() {
  if (!mainCamera) return;
  // A second call before BackPos would record the level's own camera place instead of the earlier
  // one.
  backPos = mainCamera->transform().position();
  mainCamera->transform().SetPosition(PositionOf(beganPos, backPos));
}

engine::Task MovingCamera::MovingPlayingPos(engine::Ref<MiniGameStage> stage) {
  if (mainCamera) {
    engine::Vector3 from = mainCamera->transform().position();
    co_await Moving(from, PositionOf(playingPos, from));
  }
  SetDoor(true);
  co_await engine::Seconds(1);
  if (stage) stage->StartLevel();
}

engine::Task MovingCamera::MovingEndedPos(engine::Ref<engine::ParticleSystem> effect,
                                          bool isClear) {
  if (isClear && effect) effect->Play();
  if (mainCamera) {
    engine::Vector3 from = mainCamera->transform().position();
    co_await Moving(from, PositionOf(endedPos, from));
  }
  SetDoor(false);
  co_await engine::Seconds(1);
  if (effect && effect->isPlaying()) effect->Stop();
}

void MovingCamera::BackPos() {
  if (mainCamera) mainCamera->transform().SetPosition(backPos);
  if (fridgeAnimator && fridgeAnimator->GetBool(ANIM_NAME)) SetDoor(false);
}

engine::Task MovingCamera::Moving(engine::Vector3 start, engine::Vector3 end) {
  // At the default 0.2 s, a timer of 0.05 puts the camera a quarter of the way. A duration of zero
  // skips the loop, and with it the division.
  for (float timer = 0; timer < moveDuration; timer += engine::Time::deltaTime()) {
    if (!mainCamera) co_return;
    mainCamera->transform().SetPosition(start +
                                        (end - start) * std::min(1.0f, timer / moveDuration));
    co_await engine::NextFrame();
  }
  // The loop's last step usually falls short of the end, so the exact place is set here.
  if (mainCamera) mainCamera->transform().SetPosition(end);
}

void MovingCamera::SetDoor(bool open) {
  if (!fridgeAnimator) return;
  // The sound plays on a real change, so closing a closed door is silent.
  bool was = fridgeAnimator->GetBool(ANIM_NAME);
  fridgeAnimator->SetBool(ANIM_NAME, open);
  if (was != open && SoundManager::instance) {
    if (open)
      SoundManager::instance->PlaySound_FoodPuzzle_door_open();
    else
      SoundManager::instance->PlaySound_FoodPuzzle_door_close();
  }
}

}  // namespace ember::MiniGame
