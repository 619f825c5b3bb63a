/*
 * Turns touch events into dragging one food and seating it in a frame. Every subscribed food hears
 * each touch; a press starts a drag on the one its ray hits. While dragged, the food follows the
 * pointer and its trigger contacts change activeFrame, and the release starts a slide to whichever
 * frame that is by then. The flags isFitting and isFinish shut out new presses during the slide
 * and after the pop.
 */
#include "minigames/food_puzzle/puzzle_food.h"

#include <algorithm>

#include "flow/data.h"
#include "flow/sound_manager.h"
#include "minigames/food_puzzle/item_frame.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"

namespace ember::MiniGame {

void PlayHaptic(services::HapticKind kind) {
  if (Data::isVibrationOn()) services::HapticsService::Get().Play(kind);
}

// Climbs to the topmost parent and searches from there, so the camera found belongs to the same
// object tree as go.
engine::Camera* RootCamera(const engine::GameObject& go) {
  const engine::GameObject* root = &go;
  while (root->parent()) root = root->parent();
  engine::GameObject* child = root->Find("Camera");
  return child ? child->GetComponent<engine::Camera>() : nullptr;
}

void PuzzleFood::Awake() {
  thisCollider = GetComponent<engine::BoxCollider>();
  mainCamera = RootCamera(*gameObject());
  if (!mainCamera) mainCamera = engine::Camera::main();
}

void PuzzleFood::OnEnable() {
  Subscribe();
}

void PuzzleFood::OnDisable() {
  Unsubscribe();
}

void PuzzleFood::Subscribe() {
  // Both OnEnable and Initialize come here, in either order: without a touch source nothing
  // happens yet, and subscribedTo_ prevents a second pair of listeners.
  if (!touchEvent || subscribedTo_) return;
  subscribedTo_ = touchEvent;
  engine::Ref<PuzzleFood> self(this);
  moveListener_ = touchEvent->OnTouchEvent.AddListener([self](TouchInfo info) {
    if (self) self->Move(info);
  });
  positionListener_ = touchEvent->OnTouchPosition.AddListener([self](engine::Vector3 p) {
    if (self) self->MovePosition(p);
  });
}

void PuzzleFood::Unsubscribe() {
  // Works on the source actually subscribed to, since touchEvent may have been replaced in the
  // meantime.
  if (TouchEvent* touch = subscribedTo_.get()) {
    touch->OnTouchEvent.RemoveListener(moveListener_);
    touch->OnTouchPosition.RemoveListener(positionListener_);
  }
  subscribedTo_ = nullptr;
}

void PuzzleFood::Initialize(TouchEvent* touch, ItemFrame* frame,
                            const MiniGameHapticConfig& config) {
  touchEvent = touch;
  activeFrame = frame;
  if (frame) {
    frame->Initialize(this);
    transform().SetPosition(frame->transform().position() + engine::Vector3(0, tweakHeight, 0));
  }
  // The food already stands at its seat, so this slide covers no distance; it runs to register the
  // food with its frame. As dropped_ is still false, no put sound is played.
  StartCoroutine(FitMoving());
  Subscribe();
  isFinish = false;
  getHaptic = config.getFood;
  putHaptic = config.putFood;
}

void PuzzleFood::Move(TouchInfo info) {
  if (isFitting || isFinish) return;
  if (info == TouchInfo::Ended) {
    // Every food gets the release, but the one being dragged is the one that reacts.
    if (!beRay) return;
    beRay = false;
    dropped_ = true;
    StartCoroutine(FitMoving());
  } else if (info == TouchInfo::Began) {
    beRay = RayCheck();
    if (beRay) {
      if (getHaptic) PlayHaptic(*getHaptic);
      if (SoundManager::instance) SoundManager::instance->PlaySound_FoodPuzzle_pick();
    }
  }
}

bool PuzzleFood::RayCheck() {
  engine::Camera* cam = mainCamera.get();
  if (!cam || !thisCollider) return false;
  engine::RaycastHit hit;
  engine::Ray ray = cam->ScreenPointToRay(pointer_);
  // Another collider in front of the food takes the hit, and the press is then not this food's.
  return engine::Physics::Raycast(ray, hit) && hit.collider == thisCollider.get();
}

void PuzzleFood::MovePosition(engine::Vector3 p) {
  // Kept for the ray of the press that follows (the position comes before the phase).
  pointer_ = p;
  if (!beRay || !mainCamera) return;
  engine::Vector3 cameraPos = mainCamera->transform().position();
  // The depth is the distance from the camera to the plane p.z: with p.z 0 and the camera at z -10
  // it is 10.
  engine::Vector3 world = mainCamera->ScreenToWorldPoint({p.x, p.y, p.z - cameraPos.z});
  // A little toward the viewer, in front of the seated foods and the frames.
  transform().SetPosition(world + engine::Vector3(0, 0, -0.3f));
}

void PuzzleFood::OnTriggerEnter(engine::Collider* other) {
  auto* frame = other ? other->GetComponent<ItemFrame>() : nullptr;
  if (!frame || isFinish) return;
  // The old frame is let go before the new one is claimed. When a food re-enters its own frame
  // both are the same, and the reverse order would leave it inactive and unclaimed.
  if (ItemFrame* old = activeFrame.get()) {
    old->SetActive(false);
    old->SetSetFood(nullptr);
  }
  frame->SetActive(true);
  activeFrame = frame;
}

engine::Task PuzzleFood::FitMoving() {
  ItemFrame* frame = activeFrame.get();
  // Without a frame the food stays where it is, and isFitting is not set, so it can still be
  // picked up.
  if (!frame) co_return;
  isFitting = true;
  engine::Vector3 from = transform().position();
  engine::Vector3 to = frame->transform().position() + engine::Vector3(0, tweakHeight, 0);
  for (float timer = 0; timer < fitDuration; timer += engine::Time::deltaTime()) {
    transform().SetPosition(from + (to - from) * std::min(1.0f, timer / fitDuration));
    co_await engine::NextFrame();
  }
  // Lands exactly on the seat, which the last step of the loop may not have reached.
  transform().SetPosition(to);
  // The frame may have been handed to another food while this one slid.
  if ((frame = activeFrame.get())) frame->SetSetFood(this);
  if (putHaptic) PlayHaptic(*putHaptic);
  if (dropped_ && SoundManager::instance) SoundManager::instance->PlaySound_FoodPuzzle_put();
  dropped_ = false;
  isFitting = false;
}

engine::Task PuzzleFood::Finish() {
  // Set before the first wait, so that a press during the pop is ignored.
  isFinish = true;
  engine::Vector3 scale = transform().localScale();
  if (effect) effect->Play();
  if (SoundManager::instance) SoundManager::instance->PlaySound_FoodPuzzle_pop();
  // Each half takes half of finishDuration, 0.15 s at the default 0.3, and the second returns to
  // the scale the food had at the start.
  co_await FinishScaleLerp(scale, finishScale, finishDuration / 2);
  co_await FinishScaleLerp(finishScale, scale, finishDuration / 2);
}

engine::Task PuzzleFood::FinishScaleLerp(engine::Vector3 from, engine::Vector3 to, float duration) {
  // A zero duration skips the loop and its division, and the final scale is set directly.
  for (float timer = 0; timer < duration; timer += engine::Time::deltaTime()) {
    transform().SetLocalScale(from + (to - from) * std::min(1.0f, timer / duration));
    co_await engine::NextFrame();
  }
  transform().SetLocalScale(to);
}

}  // namespace ember::MiniGame
